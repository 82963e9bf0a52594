#!/usr/bin/env python3
"""check_box_texts.py SOURCE_ROOT GUIDE.md

Compares the user guide's table of message boxes ("Message boxes") with the message boxes that
the code of gen_zedo.dll can show. Exits 1, naming each difference, when a box of the code is missing from
the table or a row of the table is not a box of the code.

The code's boxes are read from the sources: every call of MessageBoxA or of a function that
passes its text on to MessageBoxA (ShowPlainBox, ShowErrorBox, ShowMessage), with its text as
a string literal, a named string constant, or a std::string composed of literals and the name
of a stopped thread. A call whose text cannot be read that way fails the check, so that a new
kind of box is never missed. A box is its first line (composed texts continue with details)
and its caption; the table gives the text as code spans in its first column, one per line,
and the captions as code spans in its second.

It also compares the button map's words: the functions that "Choosing your buttons" lists
after "The functions:" and those of its table of functions with the names of
the function table, irremote/map/function_table.c (and the range of each function's number with
the guide table's), the
problems of a function's number listed after "The problems of a function's number:" with the texts of
irremote/map/function_value.c, both ways, and the words of the guide's "#!gen_zedo" lines with the
ones that irremote/map/button_map_parser.c reads.

And the status lines of the about box: every fixed piece of text that the IR library's status
lines are made of (the settings file's problems among them) must stand in a code span of the
guide, each state of the Media Center
receiver must begin a "Media Center receiver:" span, and the lists of "What the remote is
doing" must hold exactly the reasons of the server line and the problems of ZEDO_LIRC that the
code can give.
"""
import pathlib
import re
import sys

PRODUCT_FOLDERS = ("plugin", "runtime", "graphics", "jpeg")
FUNCTIONS_FILE = pathlib.Path("irremote/map/function_table.c")
PARSER_FILE = pathlib.Path("irremote/map/button_map_parser.c")
FUNCTION_VALUE_FILE = pathlib.Path("irremote/map/function_value.c")
# The rows of the function table, by the kind of number they take, and where the range of the
# number stands among a row's arguments.
FUNCTION_ROW = re.compile(r"\b(PLAIN|OPTIONAL|REQUIRED|SIGNED)\(")
RANGE_ARGUMENTS = {"OPTIONAL": 3, "REQUIRED": 2, "SIGNED": 3}
FUNCTION_TABLE_HEADER = "| Function | Number | What it does |"
NUMBER_PROBLEMS_LEAD = "The problems of a function's number:"
# The words of the guide's problem texts that stand for what the code fills in.
PLACEHOLDERS = r"\bNAME\b|\bL\b|\bM\b|'X'"
# The files that compose the status lines, and the functions of each that compose its text.
STATUS_FILES = {"irremote/lirc/lirc_server_status.c": ("MessageAppend",),
                "irremote/lirc/lirc_connection.c": ("MessageAppend",),
                "irremote/map/button_map_watch.c": ("MessageAppend",),
                "irremote/whole_file_reading.c": ("MessageAppend",),
                "irremote/settings/settings_watch.c": ("MessageAppend",),
                "irremote/settings/settings_parser.c": ("MessageAppend", "ReportLine", "ReportPlain"),
                "irremote/receiver/mce_receiver.c": ("MessageAppend",),
                "irremote/status_text.c": ("Put",)}
REASONS_FILE = pathlib.Path("irremote/lirc/lirc_server_status.c")
ADDRESS_FILES = (pathlib.Path("irremote/lirc/lirc_address.c"), pathlib.Path("irremote/lirc/lirc_connection.c"))
RECEIVER_FILE = pathlib.Path("irremote/receiver/mce_receiver.c")
REASONS_LEAD = "The reasons in brackets of the `waiting` line:"
ADDRESS_LEAD = "The problems that the `ZEDO_LIRC` line can name:"
LITERAL = r'"(?:[^"\\]|\\.)*"'
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unquote(literals):
    """The value of adjacent C string literals."""
    text = "".join(part[1:-1] for part in re.findall(LITERAL, literals))
    return re.sub(r"\\(u[0-9A-Fa-f]{4}|x[0-9A-Fa-f]{2}|.)",
                  lambda m: chr(int(m.group(1)[1:], 16)) if len(m.group(1)) > 1
                  else ESCAPES[m.group(1)], text)


def call_arguments(source, start):
    """The text between the parentheses that open at start (parentheses in strings do not
    count)."""
    depth = 0
    for match in re.finditer(r"%s|'(?:[^'\\]|\\.)*'|[()]" % LITERAL, source[start:]):
        if match.group() == "(":
            depth += 1
        elif match.group() == ")":
            depth -= 1
            if depth == 0:
                return source[start + 1:start + match.start()]
    raise ValueError("unbalanced call")


def split_arguments(arguments):
    parts, depth, current, quoted = [], 0, "", False
    for index, char in enumerate(arguments):
        if char == '"' and (index == 0 or arguments[index - 1] != "\\"):
            quoted = not quoted
        if not quoted and char in "(<":
            depth += 1
        if not quoted and char in ")>":
            depth -= 1
        if char == "," and depth == 0 and not quoted:
            parts.append(current.strip())
            current = ""
        else:
            current += char
    return parts + [current.strip()]


class Sources:
    def __init__(self, root):
        self.files = {}
        for folder in PRODUCT_FOLDERS:
            for path in sorted((root / folder).rglob("*")):
                if path.suffix in (".c", ".cpp", ".h"):
                    self.files[path.relative_to(root)] = path.read_text(encoding="utf-8")

    def calls(self, name):
        """(file, line, arguments, offset) of each call of name, definitions excluded."""
        for path, source in self.files.items():
            for match in re.finditer(r"\b%s\s*\(" % name, source):
                # A name after a type (a word or *) or a scope is declared, not called.
                before = re.search(r"(\w+|\*|::)?\s*$", source[:match.start()]).group(1)
                if before and before not in ("return", "else"):
                    continue
                arguments = call_arguments(source, match.end() - 1)
                yield path, source.count("\n", 0, match.start()) + 1, arguments, match.start()

    def thread_names(self):
        return {unquote(split_arguments(arguments)[-1])
                for _, _, arguments, _ in self.calls("StopThread")}


class CodeBoxes:
    """The boxes of the code: {(first line, caption)}, and the problems met reading them."""

    def __init__(self, sources):
        self.sources = sources
        self.boxes = set()
        self.problems = []
        self.wrappers = self.find_wrappers()
        for wrapper, caption in self.wrappers.items():
            for path, line, arguments, offset in sources.calls(wrapper):
                text = self.text_of(path, arguments, offset)
                if text is None:
                    self.problems.append(f"{path}:{line}: cannot read the text of {wrapper}")
                else:
                    for first_line in text:
                        self.boxes.add((first_line, caption))

    def find_wrappers(self):
        """Functions whose text parameter goes to MessageBoxA, with their captions."""
        wrappers = {}
        for path, line, arguments, offset in self.sources.calls("MessageBoxA"):
            source = self.sources.files[path]
            parts = split_arguments(arguments)
            definition = list(re.finditer(
                r"\bvoid (\w+)\(const char\* (\w+)\)\s*\{", source[:offset]))
            if len(parts) != 4 or not re.fullmatch(LITERAL, parts[2]) or not definition:
                self.problems.append(f"{path}:{line}: a message box outside the box functions")
                continue
            wrappers[definition[-1].group(1)] = unquote(parts[2])
        return wrappers

    def text_of(self, path, arguments, offset):
        """The possible first lines of a box's text, or None when they cannot be read."""
        source = self.sources.files[path]
        argument = arguments.strip()
        if re.fullmatch(r"(%s\s*)+" % LITERAL, argument):
            return [unquote(argument).split("\n")[0]]
        constant = re.search(r"\b%s\s*=\s*((?:%s\s*)+);" % (re.escape(argument), LITERAL), source)
        if re.fullmatch(r"\w+", argument) and constant:
            return [unquote(constant.group(1)).split("\n")[0]]
        composed = re.fullmatch(r"(\w+)\.c_str\(\)", argument)
        if composed:
            return self.composed_text(source[:offset], composed.group(1))
        return None

    def composed_text(self, before, variable):
        """The first line of the std::string variable assigned last before the call."""
        assignments = re.findall(r"std::string %s\s*=\s*([^;]*);" % variable, before)
        if not assignments:
            return None
        lines = [""]
        for part in re.split(r"\s*\+\s*", assignments[-1].strip()):
            literal = re.fullmatch(r"(?:std::string\()?(%s)\)?" % LITERAL, part)
            if literal:
                value = unquote(literal.group(1))
            elif part == "name":
                value = None
            else:
                return None if "\n" not in "".join(lines) else lines
            if "\n" in "".join(lines):
                break
            if value is None:
                lines = [line + name for line in lines for name in self.sources.thread_names()]
            else:
                lines = [line + value for line in lines]
        return [line.split("\n")[0] for line in lines]


def guide_boxes(guide):
    """{(first line, caption)} of the guide's table of message boxes, and its problems."""
    section = re.search(r"^## Message boxes\n(.*?)(?=^## |\Z)", guide, re.M | re.S)
    if not section:
        return set(), ["the guide has no Message boxes section"]
    rows = [line for line in section.group(1).splitlines() if line.startswith("|")]
    boxes, problems = set(), []
    for row in rows[2:]:
        cells = [cell.strip() for cell in row.strip().strip("|").split("|")]
        lines = re.findall(r"`([^`]+)`", cells[0])
        captions = re.findall(r"`([^`]+)`", cells[1]) if len(cells) > 1 else []
        if not lines or not captions:
            problems.append(f"a table row without box text or title: {row[:60]}")
        for caption in captions:
            boxes.add(("\n".join(lines), caption))
    if not rows:
        problems.append("the Message boxes section has no table")
    return boxes, problems


def full_texts(sources):
    """Box texts of the code as the table writes them: every line of a literal text."""
    return {unquote(literal) for source in sources.files.values()
            for literal in re.findall(LITERAL, source)}


def compare_words(kind, code, guide):
    """The words of one kind that only the code or only the guide has."""
    problems = [f"{kind} missing from the guide: {word!r}" for word in sorted(code - guide)]
    problems += [f"not a {kind} of the code: {word!r}" for word in sorted(guide - code)]
    if not code:
        problems.append(f"no {kind} found in the code")
    return problems


def table_functions(source):
    """[(kind, name, (least, most) or None)] of the rows of the function table."""
    functions = []
    for match in FUNCTION_ROW.finditer(source):
        arguments = split_arguments(call_arguments(source, match.end() - 1))
        if not re.fullmatch(LITERAL, arguments[0]):
            continue  # the macro's definition
        kind = match.group(1)
        first = RANGE_ARGUMENTS.get(kind)
        numbers = None if first is None else tuple(
            argument.replace("MOST_NUMBER", "65535") for argument in arguments[first:first + 2])
        functions.append((kind, unquote(arguments[0]), numbers))
    return functions


def button_map_words(root, guide):
    """The differences between the button map's functions and #!gen_zedo words and the guide."""
    functions = (pathlib.Path(root) / FUNCTIONS_FILE).read_text(encoding="utf-8")
    parser = (pathlib.Path(root) / PARSER_FILE).read_text(encoding="utf-8")
    listed = re.search(r"^The functions: (.*?)\(", guide, re.M | re.S)
    problems = [] if listed else ["the guide lists no functions after \"The functions:\""]
    code_functions = {name for _, name, _ in table_functions(functions)}
    problems += compare_words(
        "function", code_functions,
        set(re.findall(r"`([^`]+)`", listed.group(1))) if listed else set())
    problems += function_table(functions, guide)
    problems += number_problems(root, guide)
    problems += compare_words(
        "#!gen_zedo word",
        set(re.findall(r'#define (?:OWN_ENTRIES_ONLY|IGNORE_REMOTE) "([a-z-]+)"', parser)),
        set(re.findall(r"#!gen_zedo ([a-z-]+)", guide)))
    return problems


def function_table(functions, guide):
    """The differences between the guide's table of functions and the code's functions: every
    function has a row, and a function's number the code's range in its row."""
    start = guide.find(FUNCTION_TABLE_HEADER)
    if start < 0:
        return ["the guide has no table of functions"]
    rows = {}
    for line in guide[start:].split("\n")[2:]:
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        for span in re.findall(r"`([^`]+)`", cells[0]):
            rows.setdefault(span.split(" ")[0], []).append((span, cells[1]))
    table = table_functions(functions)
    problems = compare_words("function of the table", {name for _, name, _ in table}, set(rows))
    for _, name, numbers in table:
        if numbers is None:
            continue
        least, most = numbers
        with_number = [number for span, number in rows.get(name, []) if " " in span]
        if not any(f"{least} to {most}" in number for number in with_number):
            problems.append(f"the table's row of {name!r} with a number does not say "
                            f"'{least} to {most}'")
    return problems


def number_problems(root, guide):
    """The differences, both ways, between the problems of a function's number that
    function_value.c composes and the ones that the guide lists."""
    source = (pathlib.Path(root) / FUNCTION_VALUE_FILE).read_text(encoding="utf-8")
    code = set()
    for function in ("MessageAppend", "RangeProblem", "NameProblem"):
        for match in re.finditer(r"\b%s\s*\(" % function, source):
            for literal in re.findall(LITERAL, call_arguments(source, match.end() - 1)):
                piece = unquote(literal).strip(" (),:'")
                if piece:
                    code.add(piece)
    listed = listed_after(guide, NUMBER_PROBLEMS_LEAD)
    if listed is None:
        return [f"the guide has no line {NUMBER_PROBLEMS_LEAD!r}"]
    problems = []
    for piece in sorted(code):
        if not any(piece in span for span in listed):
            problems.append(f"problem of a number missing from the guide: {piece!r}")
    for span in sorted(listed):
        for piece in re.split(PLACEHOLDERS, span):
            if piece.strip(" (),:'") and piece.strip(" (),:'") not in code:
                problems.append(f"not a problem text of the code: {piece.strip()!r} in {span!r}")
    if not code:
        problems.append("no problem of a number found in the code")
    return problems


def status_pieces(source, functions):
    """The literal texts passed to the functions (a status line's pieces), without the block of
    "Copy as lircrc" (CR LF lines) and with outer blanks and punctuation dropped."""
    pieces = set()
    for match in re.finditer(r"\b(?:%s)\s*\(" % "|".join(functions), source):
        for literal in re.findall(LITERAL, call_arguments(source, match.end() - 1)):
            text = unquote(literal)
            if "\r\n" not in text and text.strip(" (),:"):
                pieces.add(text.strip(" "))
    return pieces


def listed_after(guide, lead):
    """The first code span of each bullet of the list that follows the line lead."""
    start = guide.find(lead)
    if start < 0:
        return None
    spans = []
    for line in guide[start + len(lead):].lstrip("\n").split("\n"):
        if line.startswith("- "):
            first = re.search(r"`([^`]+)`", line)
            spans.append(first.group(1) if first else line)
        elif not line.startswith("  "):
            break
    return set(spans)


def compare_list(kind, code, guide, lead):
    listed = listed_after(guide, lead)
    if listed is None:
        return [f"the guide has no line {lead!r}"]
    return compare_words(kind, code, listed)


def status_words(root, guide):
    """The differences between the status lines the code can write and the guide."""
    root = pathlib.Path(root)
    spans = re.findall(r"`([^`]+)`", re.sub(r"^```.*?^```", "", guide, flags=re.M | re.S))
    problems = []
    for name, functions in STATUS_FILES.items():
        for piece in sorted(status_pieces((root / name).read_text(encoding="utf-8"), functions)):
            if not any(piece in span for span in spans):
                problems.append(f"status text missing from the guide: {piece!r} ({name})")
    receiver = (root / RECEIVER_FILE).read_text(encoding="utf-8")
    states = re.search(r"states\[\]\s*=\s*\{(.*?)\};", receiver, re.S)
    for state in re.findall(LITERAL, states.group(1)) if states else []:
        if not any(span.startswith("Media Center receiver: " + unquote(state)) for span in spans):
            problems.append(f"receiver state missing from the guide: {unquote(state)!r}")
    if not states:
        problems.append("no receiver states found in the code")
    reasons_source = (root / REASONS_FILE).read_text(encoding="utf-8")
    reasons = {unquote(text) for text in re.findall(r"return (%s);" % LITERAL, reasons_source)}
    if '"error "' in reasons_source:
        reasons.add("error N")
    problems += compare_list("server reason", reasons, guide, REASONS_LEAD)
    address_problems = set()
    for name in ADDRESS_FILES:
        source = (root / name).read_text(encoding="utf-8")
        address_problems |= {unquote(text) for text in re.findall(
            r"(?:return|addressProblem =) (%s);" % LITERAL, source)}
    problems += compare_list("ZEDO_LIRC problem", address_problems, guide, ADDRESS_LEAD)
    return problems


def check(root, guide):
    """The differences between the code under root and the guide's text, one line each."""
    sources = Sources(pathlib.Path(root))
    code = CodeBoxes(sources)
    listed, problems = guide_boxes(guide)
    problems += code.problems
    if not code.boxes:
        problems.append("no message box found in the code")
    literals = full_texts(sources)
    # A text of several lines is listed whole, the code's box by its first line.
    listed_by_first_line = set()
    for text, caption in listed:
        if "\n" in text and text not in literals:
            problems.append(f"not a text of the code: {text!r}")
        listed_by_first_line.add((text.split("\n")[0], caption))
    for box in sorted(code.boxes - listed_by_first_line):
        problems.append(f"missing from the guide: {box[0]!r} in a box titled {box[1]!r}")
    for box in sorted(listed_by_first_line - code.boxes):
        problems.append(f"not a box of the code: {box[0]!r} in a box titled {box[1]!r}")
    return problems + button_map_words(root, guide) + status_words(root, guide)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = check(sys.argv[1], pathlib.Path(sys.argv[2]).read_text(encoding="utf-8"))
    for problem in problems:
        print(problem)
    print("the guide and the code's boxes and button map words " +
          ("differ" if problems else "agree"))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
