#!/usr/bin/env python3
"""check_box_texts_test.py SOURCE_ROOT GUIDE.md: the comparison finds each kind of difference.

Each case changes a copy of the product sources or of the guide in a temporary folder and
names the message the comparison must give; the unchanged copy must give none.
"""
import pathlib
import shutil
import sys
import tempfile
import unittest

import check_box_texts

ROOT = pathlib.Path(sys.argv[1])
GUIDE = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
NEW_CALL_FILE = pathlib.Path("plugin/ir_library/ir_library_extraction.cpp")


def drop_row(text):
    return lambda guide: "\n".join(line for line in guide.split("\n") if f"`{text}`" not in line)


def add_row(row):
    header = "| Box text | Title | What it means | What to do |\n|---|---|---|---|"
    return lambda guide: guide.replace(header, f"{header}\n{row}", 1)


def add_code(code):
    return lambda source: source + "\n" + code + "\n"


def in_file(name, old, new):
    """A change of another source file than NEW_CALL_FILE: old replaced by new."""
    return (pathlib.Path(name), lambda source: source.replace(old, new))


# (name, change to the guide, change to NEW_CALL_FILE (or in_file), message expected, or None
# for none)
CASES = [
    ("unchanged", None, None, None),
    ("row dropped", drop_row("Can't Find Resource"), None,
     "missing from the guide: \"Can't Find Resource\" in a box titled 'ZEDO Remote Error'"),
    ("row of no box", add_row("| `Made Up Box` | `ZEDO Remote Error` | x | y |"), None,
     "not a box of the code: 'Made Up Box' in a box titled 'ZEDO Remote Error'"),
    ("wrong title", lambda g: g.replace("`IR_Close Funciton Not Found` | `ZEDO Remote Error`",
                                        "`IR_Close Funciton Not Found` | `ZEDO Remote`"), None,
     "not a box of the code: 'IR_Close Funciton Not Found' in a box titled 'ZEDO Remote'"),
    ("second line changed", lambda g: g.replace("`Please Reinstall", "`Please reinstall"), None,
     "not a text of the code: 'Invalid Resource Size\\nPlease reinstall ZEDO plugin'"),
    ("new box in the code", None, add_code('void Warn() { ShowPlainBox("Brand New Notice"); }'),
     "missing from the guide: 'Brand New Notice' in a box titled 'ZEDO Remote'"),
    ("new constant text", None, add_code(
        'constexpr const char* kNew = "Named Text";\nvoid Warn() { ShowErrorBox(kNew); }'),
     "missing from the guide: 'Named Text' in a box titled 'ZEDO Remote Error'"),
    ("text the scan cannot read", None, add_code("void Warn() { ShowErrorBox(Compose()); }"),
     "cannot read the text of ShowErrorBox"),
    ("box outside the box functions", None,
     add_code('void Warn() { MessageBoxA(nullptr, "x", title, MB_OK); }'),
     "a message box outside the box functions"),
    ("function dropped from the guide",
     lambda g: g.replace("`command`, `nothing`\n(", "`command`\n("),
     None, "function missing from the guide: 'nothing'"),
    ("function of no code",
     lambda g: g.replace("`command`, `nothing`\n(", "`command`, `nothing`, `balance`\n("),
     None, "not a function of the code: 'balance'"),
    ("function dropped from the table", drop_row("show-player"), None,
     "function of the table missing from the guide: 'show-player'"),
    ("range of a number of no code",
     lambda g: g.replace("| `volume N` | N: 0 to 100 |", "| `volume N` | N: 1 to 100 |"), None,
     "the table's row of 'volume' with a number does not say '0 to 100'"),
    ("range of the code changed", None,
     in_file("irremote/map/function_table.c", 'REQUIRED("digit", REMOTE_KEY_DIGIT, 0, 9,',
             'REQUIRED("digit", REMOTE_KEY_DIGIT, 1, 9,'),
     "the table's row of 'digit' with a number does not say '1 to 9'"),
    ("problem of a number of no guide", None,
     in_file("irremote/map/function_value.c", '"text after the number"', '"trailing text"'),
     "problem of a number missing from the guide: 'trailing text'"),
    ("problem of a number of no code",
     lambda g: g.replace("- `NAME takes no argument`", "- `NAME takes nothing more`"), None,
     "not a problem text of the code: 'takes nothing more'"),
    ("#!gen_zedo word of no code",
     lambda g: g.replace("#!gen_zedo no-built-in-buttons", "#!gen_zedo only-these-entries"),
     None, "not a #!gen_zedo word of the code: 'only-these-entries'"),
    ("status text of no guide", None,
     in_file("irremote/map/button_map_watch.c", '" (not read yet: "', '" (still reading: "'),
     "status text missing from the guide: '(still reading:' (irremote/map/button_map_watch.c)"),
    ("last button text of no guide", None,
     in_file("irremote/status_text.c", '": no entry binds it"', '": unbound"'),
     "status text missing from the guide: ': unbound'"),
    ("receiver state of no guide", None,
     in_file("irremote/receiver/mce_receiver.c", '"closed", "listening"', '"shut", "listening"'),
     "receiver state missing from the guide: 'shut'"),
    ("server reason of no guide", None,
     in_file("irremote/lirc/lirc_server_status.c", '"the connection was reset"', '"the link broke"'),
     "server reason missing from the guide: 'the link broke'"),
    ("server reason dropped from the guide",
     lambda g: g.replace("- `the computer was asleep`", "- the computer was asleep"), None,
     "server reason missing from the guide: 'the computer was asleep'"),
    ("server reason of no code",
     lambda g: g.replace("- `error N`", "- `the cable was cut`: x\n- `error N`"), None,
     "not a server reason of the code: 'the cable was cut'"),
    ("ZEDO_LIRC problem of no guide", None,
     in_file("irremote/lirc/lirc_connection.c", '"it is longer than 261 characters"',
             '"it is too long"'),
     "ZEDO_LIRC problem missing from the guide: 'it is too long'"),
]


class MessageBoxTable(unittest.TestCase):
    def test_cases(self):
        for name, guide_change, code_change, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                for product_folder in check_box_texts.PRODUCT_FOLDERS + ("irremote",):
                    shutil.copytree(ROOT / product_folder, pathlib.Path(folder) / product_folder)
                if code_change:
                    name, change = (code_change if isinstance(code_change, tuple)
                                    else (NEW_CALL_FILE, code_change))
                    path = pathlib.Path(folder) / name
                    source = path.read_text(encoding="utf-8")
                    self.assertNotEqual(change(source), source, "the change did not apply")
                    path.write_text(change(source))
                guide = guide_change(GUIDE) if guide_change else GUIDE
                if guide_change:
                    self.assertNotEqual(guide, GUIDE, "the change did not apply to the guide")
                problems = check_box_texts.check(folder, guide)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(expected in problem for problem in problems),
                                    f"expected {expected!r} among {problems}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
