/*
 * Stores the texts and status codes a log stream delivers, along with the thread that delivered
 * each text. One mutex guards the lists, and readers get copies, so a test can inspect them while
 * messages still arrive.
 */
#pragma once
// Shared by the toolkit tests: an observer that records what a stream hands it.

#include "core/ILogMessageObserver.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RecordingObserver : public ILogMessageObserver {
 public:
  void update(const std::string& message) override {
    std::lock_guard<std::mutex> guard(lock_);
    // Text and thread id are added under one lock, so equal indexes belong together.
    texts_.push_back(message);
    threads_.push_back(std::this_thread::get_id());
  }
  void status(int value) override {
    std::lock_guard<std::mutex> guard(lock_);
    codes_.push_back(value);
  }
  std::vector<std::string> texts() const {
    std::lock_guard<std::mutex> guard(lock_);
    return texts_;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard<std::mutex> guard(lock_);
    return threads_;
  }
  std::vector<int> codes() const {
    std::lock_guard<std::mutex> guard(lock_);
    return codes_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> texts_;
  std::vector<std::thread::id> threads_;
  std::vector<int> codes_;
};
