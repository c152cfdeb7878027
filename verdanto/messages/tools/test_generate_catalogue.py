"""Checks that the generator accepts the catalogue and refuses broken ones."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "generate_catalogue.py")
CATALOGUE = os.environ.get("CATALOGUE_JSON", os.path.join(HERE, "..", "catalogue.json"))


class GenerateCatalogueTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        with open(CATALOGUE, encoding="utf-8") as f:
            self.entries = json.load(f)

    def tearDown(self):
        self.dir.cleanup()

    def run_generator(self, entries):
        path = os.path.join(self.dir.name, "catalogue.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(entries, f, ensure_ascii=False)
        out = os.path.join(self.dir.name, "out")
        result = subprocess.run([sys.executable, GENERATOR, path, out], capture_output=True, text=True)
        return result, out

    def test_the_catalogue_generates_every_getter(self):
        result, out = self.run_generator(self.entries)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "LocalizeGetters.h"), encoding="utf-8") as f:
            header = f.read()
        self.assertEqual(header.count("QString "), 407)
        self.assertIn("QString klCMYK_C(const QString& language = QString());", header)

    def test_refused(self):
        first = self.entries[0]
        cases = {
            "one entry missing": self.entries[1:],
            "one entry too many": self.entries + [{"key": "klExtra", "text": "Extra"}],
            "same key twice": self.entries[:-1] + [dict(first)],
            "keys differing only in case": self.entries[:-1] + [{"key": first["key"].upper(), "text": "x"}],
            "empty text": [{"key": first["key"], "text": ""}] + self.entries[1:],
            "key not a name": [{"key": "kl Blank", "text": "x"}] + self.entries[1:],
            "missing text": [{"key": first["key"]}] + self.entries[1:],
        }
        for name, entries in cases.items():
            with self.subTest(name):
                result, out = self.run_generator(entries)
                self.assertEqual(result.returncode, 1, name)
                self.assertFalse(os.path.exists(os.path.join(out, "LocalizeGetters.cpp")), name)


if __name__ == "__main__":
    unittest.main()
