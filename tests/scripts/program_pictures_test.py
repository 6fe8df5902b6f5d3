#!/usr/bin/env python3
"""The build step that puts the program's pictures (the game's icon) into its
source takes exactly the pictures the image list names for the program: not a
picture an earlier build left in the folder after its size was dropped or
renamed in the list; and it writes no source at all when a listed picture is
missing.
Usage: program_pictures_test.py CMAKE cmake/ProgramPictures.cmake"""
import os
import subprocess
import sys
import tempfile
import unittest

CMAKE, SCRIPT = sys.argv[1:3] if len(sys.argv) >= 3 else ("cmake", "cmake/ProgramPictures.cmake")
del sys.argv[1:3]

LIST = """data/share/image/game sel.png 24x24 translucent square
program icon_32.png 32x32 the game's icon
program icon_16.png 16x16 the game's icon
"""


class ProgramPictures(unittest.TestCase):
    def run_step(self, folder, pictures):
        """Runs the step on a folder holding those pictures; its status and the source written."""
        for name in pictures:
            with open(os.path.join(folder, name), "wb") as picture:
                picture.write(name.encode())
        paths = {name: os.path.join(folder, name) for name in ("images.txt", "template.in", "out.cpp")}
        with open(paths["images.txt"], "w") as listed:
            listed.write(LIST)
        with open(paths["template.in"], "w") as template:
            template.write("@PICTURE_BYTES@\n@PICTURE_LIST@\n")
        run = subprocess.run([CMAKE, f"-DLIST={paths['images.txt']}", f"-DFOLDER={folder}",
                              f"-DTEMPLATE={paths['template.in']}", f"-DOUTPUT={paths['out.cpp']}",
                              "-P", SCRIPT], capture_output=True, text=True)
        if not os.path.exists(paths["out.cpp"]):
            return run.returncode, None
        with open(paths["out.cpp"]) as source:
            return run.returncode, source.read()

    def test_only_the_listed_pictures(self):
        cases = [
            ("a size the list dropped, left by an earlier build", ["icon_16.png", "icon_32.png", "icon_48.png"]),
            ("a size's old name, left by an earlier build", ["icon_16.png", "icon_32.png", "icon_32_old.png"]),
        ]
        for what, pictures in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                status, source = self.run_step(folder, pictures)
                self.assertEqual(status, 0)
                names = [line[3:] for line in source.splitlines() if line.startswith("// ")]
                self.assertEqual(sorted(names), ["icon_16.png", "icon_32.png"])
                self.assertEqual(source.count("sizeof kPicture"), 2)

    def test_a_listed_picture_missing_writes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            status, source = self.run_step(folder, ["icon_32.png", "icon_48.png"])
            self.assertNotEqual(status, 0)
            self.assertIsNone(source)


if __name__ == "__main__":
    unittest.main()
