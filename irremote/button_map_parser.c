/* Reads a button map from the text of a lircrc file: the blocks for gen_zedo become
   bindings, every problem is reported, and a faulty entry is skipped whole. */
#include "irremote/button_map_parser.h"

#include <string.h>

#include "irremote/ascii_text.h"
#include "irremote/button_functions.h"
#include "irremote/lircrc_line_reader.h"
#include "irremote/message_text.h"

/* Turns lircrc text into bindings in one pass over its lines. ReadLines fetches each line, and
   ReadLine hands "key = value" lines within a block to StoreValue and lines without '=' to
   ReadCommand, whose begin and end open and close the pending entry. Problems inside a block are
   noted in that entry, and FinishEntry decides whether it becomes a binding, a report or nothing.
   The Parser carries the map, the callback and the block state through all these steps, so
   ParseButtonMap sets it up first. */
#define PROGRAM_NAME "gen_zedo"
#define MOST_NUMBER_DIGITS 5
#define LARGEST_NUMBER 65535ul

/* The values index keyNames, values and valueLines and are the bit numbers in seenKeys. A new key
   goes before KEY_COUNT, with its name at the same place in keyNames. */
typedef enum EntryKey {
  KEY_PROG,
  KEY_REMOTE,
  KEY_BUTTON,
  KEY_CONFIG,
  KEY_REPEAT,
  KEY_DELAY,
  KEY_MODE,
  KEY_FLAGS,
  KEY_COUNT
} EntryKey;

static const char* const keyNames[KEY_COUNT] = {"prog",   "remote", "button", "config",
                                                "repeat", "delay",  "mode",   "flags"};

/* A begin ... end block while it is read. */
typedef struct PendingEntry {
  unsigned beginLine;
  /* Views, not copies: the bytes must stay in place until the block ends, when AddBinding copies
     the names it keeps. */
  TextSpan values[KEY_COUNT];
  unsigned valueLines[KEY_COUNT];
  /* Bit 1u << key is set once the key has been stored; a value or line is meaningful only then. */
  unsigned seenKeys;
  /* The first problem found in the block; empty while there is none. */
  unsigned problemLine;
  MessageText problem;
} PendingEntry;

typedef struct Parser {
  const char* fileName;
  ButtonMap* map;
  ButtonMapReport report;
  void* context;
  unsigned problems;
  int inBlock;
  /* How many named begins (modes) are open; their names are not kept, so any named end outside a
     block closes the innermost one. */
  unsigned modeDepth;
  /* Set when the map is full, which makes ReadLines return. */
  int stopped;
  PendingEntry entry;
} Parser;

static void AppendParts(MessageText* message, const char* before, TextSpan quoted,
                        const char* after) {
  MessageAppend(message, before);
  /* NULL text means that nothing is to be quoted; an empty span with a pointer is still quoted.
     The joining space is left out when before is empty, so that a message can begin with the
     quoted word. */
  if (quoted.text != NULL) {
    if (before[0] != '\0') MessageAppend(message, " ");
    MessageAppendQuoted(message, quoted.text, quoted.length);
  }
  MessageAppend(message, after);
}

/* Reports "FILE:LINE: " followed by before, quoted (when given) and after. */
static void Report(Parser* parser, unsigned line, const char* before, TextSpan quoted,
                   const char* after) {
  MessageText message;
  MessageStartAt(&message, parser->fileName, line);
  AppendParts(&message, before, quoted, after);
  /* The message lives on this function's stack, so a callback that wants to keep it must copy it. */
  parser->report(parser->context, message.text);
  ++parser->problems;
}

static TextSpan NoSpan(void) {
  TextSpan span = {NULL, 0};
  return span;
}

/* Notes a problem of the block being read; only the first one is kept. */
static void EntryProblem(Parser* parser, unsigned line, const char* before, TextSpan quoted,
                         const char* after) {
  MessageText* problem = &parser->entry.problem;
  /* The text's length doubles as the flag for a noted problem. A block with an unknown key and no
     config line thus reports the unknown key alone. */
  if (problem->length != 0) return;
  parser->entry.problemLine = line;
  AppendParts(problem, before, quoted, after);
}

static int HasValue(const PendingEntry* entry, EntryKey key) {
  return (entry->seenKeys & (1u << key)) != 0;
}

static int SpanIs(TextSpan span, const char* word) {
  return AsciiNameEquals(word, span.text, span.length);
}

static int HasBlank(TextSpan span) {
  unsigned i;
  for (i = 0; i < span.length; ++i) {
    if (AsciiIsBlank(span.text[i])) return 1;
  }
  return 0;
}

/* A NUL or another control character would cut the name short or make it one that no server
   reports. */
static int HasControlCharacter(TextSpan span) {
  unsigned i;
  for (i = 0; i < span.length; ++i) {
    /* Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where char is
       signed and would count as control characters. */
    if ((unsigned char)span.text[i] < ' ' || span.text[i] == '\x7F') return 1;
  }
  return 0;
}

/* A decimal number of at most 5 digits that is at most 65535; -1 otherwise. */
static long ParseNumber(TextSpan span) {
  unsigned long value = 0;
  unsigned i;
  /* The digit limit also rules out overflow: the largest value the loop can reach is 99999. It
     counts leading zeros, so "00080" gives 80 but "000080" gives -1. */
  if (span.length == 0 || span.length > MOST_NUMBER_DIGITS) return -1;
  for (i = 0; i < span.length; ++i) {
    if (span.text[i] < '0' || span.text[i] > '9') return -1;
    value = value * 10 + (unsigned long)(span.text[i] - '0');
  }
  return value <= LARGEST_NUMBER ? (long)value : -1;
}

static int IsDigits(TextSpan span) {
  unsigned i;
  for (i = 0; i < span.length; ++i) {
    if (span.text[i] < '0' || span.text[i] > '9') return 0;
  }
  return span.length > 0;
}

static void StartEntry(Parser* parser, unsigned line) {
  /* Clears seenKeys too, so that no value of the previous block can pass for one of this block. */
  memset(&parser->entry, 0, sizeof parser->entry);
  MessageClear(&parser->entry.problem);
  parser->entry.beginLine = line;
  parser->inBlock = 1;
}

/* Copies a name into the map's name space. Each name comes from a line of its own, at least
   as long as the name and its terminator, so the space (the largest file) always suffices. */
static const char* CopyName(ButtonMap* map, TextSpan name) {
  /* Names lie end to end: with namesUsed at 0, "KEY_OK" takes bytes 0 to 6 with its terminator,
     and the next name starts at 7. */
  char* copy = map->names + map->namesUsed;
  memcpy(copy, name.text, name.length);
  copy[name.length] = '\0';
  map->namesUsed += name.length + 1;
  return copy;
}

static unsigned short ConfigKeyCode(Parser* parser) {
  TextSpan config = parser->entry.values[KEY_CONFIG];
  unsigned line = parser->entry.valueLines[KEY_CONFIG];
  long number;
  unsigned short keyCode = ButtonFunctionKeyCode(config.text, config.length);
  if (keyCode != 0) return keyCode;
  /* Digits alone are taken as a key code, which picks the message: "12a" is an unknown function,
     while "70000" is a key code out of range. ParseNumber gives -1 for the latter and 0 for "0",
     so the test for less than 1 catches both. */
  if (!IsDigits(config)) {
    EntryProblem(parser, line, "unknown function", config, "");
    return 0;
  }
  number = ParseNumber(config);
  if (number < 1) EntryProblem(parser, line, "key code", config, " is out of range (1 to 65535)");
  return number < 1 ? 0 : (unsigned short)number;
}

static unsigned short CountValue(Parser* parser, EntryKey key) {
  long number;
  /* An absent repeat or delay counts as 0: only the first press passes, or no repeats are ignored. */
  if (!HasValue(&parser->entry, key)) return 0;
  number = ParseNumber(parser->entry.values[key]);
  if (number < 0) {
    EntryProblem(parser, parser->entry.valueLines[key], keyNames[key], parser->entry.values[key],
                 " is not a number from 0 to 65535");
  }
  return number < 0 ? 0 : (unsigned short)number;
}

static void CheckName(Parser* parser, EntryKey key) {
  /* Tested first because tab and carriage return are control characters as well; they are reported
     as blanks. */
  if (HasBlank(parser->entry.values[key])) {
    EntryProblem(parser, parser->entry.valueLines[key], keyNames[key], parser->entry.values[key],
                 " has a blank in its name");
  } else if (HasControlCharacter(parser->entry.values[key])) {
    EntryProblem(parser, parser->entry.valueLines[key], keyNames[key], parser->entry.values[key],
                 " has a control character in its name");
  }
}

/* The binding that a complete gen_zedo block gives; 0 with the problem noted when none. */
static int BuildBinding(Parser* parser, ButtonBinding* binding) {
  PendingEntry* entry = &parser->entry;
  if (!HasValue(entry, KEY_BUTTON)) {
    EntryProblem(parser, entry->beginLine, "no button line", NoSpan(), "");
  }
  if (!HasValue(entry, KEY_CONFIG)) {
    EntryProblem(parser, entry->beginLine, "no config line", NoSpan(), "");
  }
  /* Stops before the checks below, which read the button and config spans; without their lines
     these are NULL. It also ends blocks with a problem noted while their lines were read. */
  if (entry->problem.length != 0) return 0;
  CheckName(parser, KEY_BUTTON);
  if (HasValue(entry, KEY_REMOTE)) CheckName(parser, KEY_REMOTE);
  binding->keyCode = ConfigKeyCode(parser);
  binding->repeat = CountValue(parser, KEY_REPEAT);
  binding->delay = CountValue(parser, KEY_DELAY);
  /* The calls above return 0 for a bad value, which can also be a valid count, so only the noted
     problem tells whether the binding may be used. */
  return entry->problem.length == 0;
}

static void AddBinding(Parser* parser, ButtonBinding binding) {
  ButtonMap* map = parser->map;
  const PendingEntry* entry = &parser->entry;
  binding.button = CopyName(map, entry->values[KEY_BUTTON]);
  binding.remote =
      HasValue(entry, KEY_REMOTE) ? CopyName(map, entry->values[KEY_REMOTE]) : BUTTON_MAP_ANY;
  binding.line = entry->beginLine;
  /* The stored names point into this same map's name space, so a ButtonMap copied as a struct
     would still refer to the original's names. FinishEntry has already made sure that a slot is
     free. */
  map->bindings[map->count++] = binding;
}

/* At the end of a block: adds its binding, reports its problem, or passes over it silently
   when it belongs to another program. */
static void FinishEntry(Parser* parser, unsigned endLine) {
  PendingEntry* entry = &parser->entry;
  ButtonBinding binding;
  parser->inBlock = 0;
  /* Without a prog line the block's owner is unknown, so it is reported rather than passed over. */
  if (!HasValue(entry, KEY_PROG)) {
    EntryProblem(parser, entry->beginLine, "no prog line", NoSpan(), "");
  } else if (!SpanIs(entry->values[KEY_PROG], PROGRAM_NAME)) {
    return;
  }
  /* Checked after the owner, so that other programs may use modes without a report. */
  if (parser->modeDepth > 0) {
    EntryProblem(parser, entry->beginLine, "modes (begin NAME ... end NAME) are not supported",
                 NoSpan(), "");
  }
  if (!BuildBinding(parser, &binding)) {
    Report(parser, entry->problemLine, entry->problem.text, NoSpan(), "; the entry is skipped");
    return;
  }
  /* Only a further valid entry gets here, so a file with exactly 256 of them is read to its end
     without this report. */
  if (parser->map->count == BUTTON_MAP_MAX_ENTRIES) {
    Report(parser, endLine, "more than 256 entries", NoSpan(), "; the rest of the file is ignored");
    parser->stopped = 1;
    return;
  }
  AddBinding(parser, binding);
}

static int KeyOf(TextSpan name) {
  int key;
  for (key = 0; key < KEY_COUNT; ++key) {
    /* The name must match in full, ASCII case ignored: "Button" is found, "but" is not. */
    if (SpanIs(name, keyNames[key])) return key;
  }
  return -1;
}

static void StoreValue(Parser* parser, unsigned line, TextSpan name, TextSpan value) {
  PendingEntry* entry = &parser->entry;
  int key = KeyOf(name);
  if (key < 0) {
    EntryProblem(parser, line, "unknown key", name, "");
  } else if (key == KEY_MODE || key == KEY_FLAGS) {
    EntryProblem(parser, line, "", name, " is not supported");
  } else if (HasValue(entry, (EntryKey)key) && key == KEY_BUTTON) {
    EntryProblem(parser, line, "button sequences are not supported", NoSpan(), "");
  } else if (HasValue(entry, (EntryKey)key) && key == KEY_CONFIG) {
    EntryProblem(parser, line, "several config lines are not supported", NoSpan(), "");
  } else if (HasValue(entry, (EntryKey)key)) {
    EntryProblem(parser, line, "", name, " is given twice");
  } else {
    /* An empty value is stored as well, so the key counts as seen and the block is not also said
       to lack that line. */
    entry->seenKeys |= 1u << key;
    entry->values[key] = value;
    entry->valueLines[key] = line;
    if (value.length == 0) EntryProblem(parser, line, "no value for", name, "");
  }
}

/* Splits "key = value" at its first '='; 0 for a line without one. */
static int SplitKeyValue(TextSpan line, TextSpan* name, TextSpan* value) {
  const char* equals = memchr(line.text, '=', line.length);
  unsigned nameLength;
  if (equals == NULL) return 0;
  /* Only the first '=' splits, so a value may contain others. In "button = Vol+" (13 bytes) it is
     at offset 7, which leaves 5 bytes for the value; trimming then gives "button" and "Vol+". */
  nameLength = (unsigned)(equals - line.text);
  name->text = line.text;
  name->length = nameLength;
  value->text = equals + 1;
  value->length = line.length - nameLength - 1;
  while (name->length > 0 && AsciiIsBlank(name->text[name->length - 1])) --name->length;
  while (value->length > 0 && AsciiIsBlank(*value->text)) {
    ++value->text;
    --value->length;
  }
  return 1;
}

/* Splits a line without '=' into its first word and the rest. */
static void SplitWord(TextSpan line, TextSpan* word, TextSpan* rest) {
  unsigned length = 0;
  while (length < line.length && !AsciiIsBlank(line.text[length])) ++length;
  word->text = line.text;
  word->length = length;
  rest->text = line.text + length;
  rest->length = line.length - length;
  /* Skips the whole run of blanks, so a begin followed only by blanks has an empty name and opens
     a block, not a mode. */
  while (rest->length > 0 && AsciiIsBlank(*rest->text)) {
    ++rest->text;
    --rest->length;
  }
}

static void ReadBegin(Parser* parser, unsigned line, TextSpan name) {
  /* A begin also ends a block left open. The problem is noted first, so FinishEntry cannot add the
     unfinished entry, and the new begin is then handled as usual. */
  if (parser->inBlock) {
    EntryProblem(parser, line, "begin inside a block", NoSpan(), "");
    FinishEntry(parser, line);
  }
  if (name.length == 0) {
    StartEntry(parser, line);
  } else {
    ++parser->modeDepth;
  }
}

static void ReadEnd(Parser* parser, unsigned line, TextSpan name) {
  if (parser->inBlock) {
    /* Inside a block any end closes it, even a named one, which spoils the entry but leaves
       modeDepth alone. */
    if (name.length != 0) EntryProblem(parser, line, "block closed by end", name, "");
    FinishEntry(parser, line);
  } else if (name.length != 0 && parser->modeDepth > 0) {
    /* The depth is tested first, since it is unsigned and would wrap below 0. */
    --parser->modeDepth;
  } else {
    Report(parser, line, "end without begin", NoSpan(), "; the line is ignored");
  }
}

static void ReadCommand(Parser* parser, unsigned line, TextSpan text) {
  TextSpan word, rest;
  SplitWord(text, &word, &rest);
  if (SpanIs(word, "begin")) {
    ReadBegin(parser, line, rest);
  } else if (SpanIs(word, "end")) {
    /* Within a block the problems below are only noted, so a block of another program may hold
       such lines without a report; outside one they are reported at once. */
    ReadEnd(parser, line, rest);
  } else if (parser->inBlock) {
    if (SpanIs(word, "include")) {
      EntryProblem(parser, line, "include is not supported", NoSpan(), "");
    } else {
      EntryProblem(parser, line, "", word, " is not a 'key = value' line");
    }
  } else if (SpanIs(word, "include")) {
    Report(parser, line, "include is not supported; the line is ignored", NoSpan(), "");
  } else {
    Report(parser, line, "", word, " is outside a begin/end block; the line is ignored");
  }
}

static void ReadLine(Parser* parser, unsigned line, TextSpan text) {
  TextSpan name, value;
  if (text.length == 0) return;
  /* The '=' is looked for first, so a line such as "begin = x" is a key and value, not a command. */
  if (!SplitKeyValue(text, &name, &value)) {
    ReadCommand(parser, line, text);
  } else if (parser->inBlock) {
    StoreValue(parser, line, name, value);
  } else {
    Report(parser, line, "", name, " is outside a begin/end block; the line is ignored");
  }
}

static void ReadLines(Parser* parser, LircrcLineReader* lines) {
  TextSpan text;
  for (;;) {
    switch (NextLircrcLine(lines, &text)) {
      case LIRCRC_LINE:
        ReadLine(parser, lines->lineNumber, text);
        if (parser->stopped) return;
        break;
      case LIRCRC_LINE_TOO_LONG:
        /* Returns without finishing an open block, so its entry is dropped; bindings added earlier
           stay in the map. */
        Report(parser, lines->lineNumber, "line longer than 255 characters", NoSpan(),
               "; the rest of the file is ignored");
        return;
      case LIRCRC_FILE_TOO_LARGE:
        Report(parser, lines->lineNumber, "file larger than 65536 bytes", NoSpan(),
               "; the rest of the file is ignored");
        return;
      case LIRCRC_END_OF_TEXT:
        /* A block still open at the end of the text gets its problem before FinishEntry, so it is
           reported if it is for this program and never added. */
        if (parser->inBlock) {
          EntryProblem(parser, parser->entry.beginLine, "no end for this begin", NoSpan(), "");
          FinishEntry(parser, lines->lineNumber);
        }
        return;
    }
  }
}

unsigned ParseButtonMap(const char* fileName, const char* text, unsigned length, ButtonMap* map,
                        ButtonMapReport report, void* context) {
  Parser parser;
  LircrcLineReader lines;
  /* Starts the parser outside any block or mode, with no problems counted. */
  memset(&parser, 0, sizeof parser);
  parser.fileName = fileName;
  parser.map = map;
  parser.report = report;
  parser.context = context;
  map->count = 0;
  map->namesUsed = 0;
  StartLircrcLines(&lines, text, length);
  ReadLines(&parser, &lines);
  /* This counts as a problem too, so a file with blocks for other programs only returns 1, not 0. */
  if (map->count == 0) {
    Report(&parser, 0, "no usable gen_zedo entry", NoSpan(), "; the built-in table stays in force");
  }
  return parser.problems;
}
