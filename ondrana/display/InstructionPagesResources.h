#pragma once
// The instrument pictures of the instruction and uniformity pages and the
// display picker's monitor live in this static library; the pages register
// them by hand, once.
void registerInstructionPageImages();
