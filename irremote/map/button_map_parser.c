/* Reads a button map from the text of a lircrc file: the blocks for gen_zedo and its
   "#!gen_zedo" lines become bindings, every problem is reported, a faulty entry is skipped
   whole, and lines of other programs are passed over with a note. */
#include "irremote/map/button_map_parser.h"

#include <string.h>

#include "irremote/ascii_text.h"
#include "irremote/map/button_functions.h"
#include "irremote/map/function_value.h"
#include "irremote/map/lircrc_line_reader.h"
#include "irremote/message_text.h"

#define PROGRAM_NAME "gen_zedo"
/* A comment line that starts so speaks to gen_zedo; other lircrc readers skip it. */
#define DIRECTIVE_MARK "#!"
#define OWN_ENTRIES_ONLY "no-built-in-buttons"
#define IGNORE_REMOTE "ignore-remote"
#define MOST_NUMBER_DIGITS 5
#define LARGEST_NUMBER 65535ul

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
  TextSpan values[KEY_COUNT];
  unsigned valueLines[KEY_COUNT];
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
  unsigned modeDepth;
  int stopped;
  PendingEntry entry;
} Parser;

static void AppendParts(MessageText* message, const char* before, TextSpan quoted,
                        const char* after) {
  MessageAppend(message, before);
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
  if (parser->report != NULL) parser->report(parser->context, BUTTON_MAP_PROBLEM, message.text);
  ++parser->problems;
}

/* Notes "FILE:LINE: note: " followed by before, quoted (when given) and after. */
static void Note(Parser* parser, unsigned line, const char* before, TextSpan quoted,
                 const char* after) {
  MessageText message;
  MessageStartAt(&message, parser->fileName, line);
  MessageAppend(&message, "note: ");
  AppendParts(&message, before, quoted, after);
  if (parser->report != NULL) parser->report(parser->context, BUTTON_MAP_NOTE, message.text);
}

static TextSpan NoSpan(void) {
  TextSpan span = {NULL, 0};
  return span;
}

/* Notes a problem of the block being read; only the first one is kept. */
static void EntryProblem(Parser* parser, unsigned line, const char* before, TextSpan quoted,
                         const char* after) {
  MessageText* problem = &parser->entry.problem;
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
    if ((unsigned char)span.text[i] < ' ' || span.text[i] == '\x7F') return 1;
  }
  return 0;
}

/* A decimal number of at most 5 digits that is at most 65535; -1 otherwise. */
static long ParseNumber(TextSpan span) {
  unsigned long value = 0;
  unsigned i;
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
  memset(&parser->entry, 0, sizeof parser->entry);
  MessageClear(&parser->entry.problem);
  parser->entry.beginLine = line;
  parser->inBlock = 1;
}

/* Copies a name into the map's name space. Each name comes from a line of its own, at least
   as long as the name and its terminator, so the space (the largest file) always suffices. */
static const char* CopyName(ButtonMap* map, TextSpan name) {
  char* copy = map->names + map->namesUsed;
  memcpy(copy, name.text, name.length);
  copy[name.length] = '\0';
  map->namesUsed += name.length + 1;
  return copy;
}

/* Appends the names of the functions, separated by commas. */
static void AppendFunctionNames(MessageText* message) {
  unsigned index;
  const ButtonFunction* function;
  for (index = 0; (function = ButtonFunctionAt(index)) != NULL; ++index) {
    if (index > 0) MessageAppend(message, ", ");
    MessageAppend(message, function->name);
  }
}

/* A number is taken only as the key code of one of the functions without a number: any other
   would bind a button that the plugin never acts on. */
static void ReadKeyCodeNumber(Parser* parser, unsigned line, TextSpan config,
                              ButtonBinding* binding) {
  MessageText functions;
  long number = ParseNumber(config);
  if (number > BUTTON_MAP_NOTHING && ButtonFunctionName((unsigned short)number) != NULL) {
    binding->keyCode = (unsigned short)number;
    return;
  }
  MessageClear(&functions);
  MessageAppend(&functions, " is not one of the remote's functions, which are ");
  AppendFunctionNames(&functions);
  EntryProblem(parser, line, "config", config, functions.text);
}

/* The binding's function and its number from the config value. */
static void ReadConfig(Parser* parser, ButtonBinding* binding) {
  TextSpan config = parser->entry.values[KEY_CONFIG];
  unsigned line = parser->entry.valueLines[KEY_CONFIG];
  FunctionValue value;
  TextSpan name;
  MessageText problem, detail;
  binding->keyCode = BUTTON_MAP_NOTHING;
  binding->argument = 0;
  if (IsDigits(config)) {
    ReadKeyCodeNumber(parser, line, config, binding);
    return;
  }
  switch (ReadFunctionValue(config, &value, &name, &problem)) {
    case FUNCTION_VALUE_READ:
      binding->keyCode = value.keyCode;
      binding->argument = value.argument;
      break;
    case FUNCTION_VALUE_UNKNOWN_NAME:
      EntryProblem(parser, line, "unknown function", name, "");
      break;
    case FUNCTION_VALUE_BAD_ARGUMENT:
      MessageClear(&detail);
      MessageAppend(&detail, ": ");
      MessageAppend(&detail, problem.text);
      EntryProblem(parser, line, "config", config, detail.text);
      break;
  }
}

static unsigned short CountValue(Parser* parser, EntryKey key) {
  long number;
  if (!HasValue(&parser->entry, key)) return 0;
  number = ParseNumber(parser->entry.values[key]);
  if (number < 0) {
    EntryProblem(parser, parser->entry.valueLines[key], keyNames[key], parser->entry.values[key],
                 " is not a number from 0 to 65535");
  }
  return number < 0 ? 0 : (unsigned short)number;
}

static void CheckName(Parser* parser, EntryKey key) {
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
  if (entry->problem.length != 0) return 0;
  CheckName(parser, KEY_BUTTON);
  if (HasValue(entry, KEY_REMOTE)) CheckName(parser, KEY_REMOTE);
  ReadConfig(parser, binding);
  binding->repeat = CountValue(parser, KEY_REPEAT);
  binding->delay = CountValue(parser, KEY_DELAY);
  return entry->problem.length == 0;
}

/* 0, with the rest of the file given up, when the map is full. */
static int HasRoom(Parser* parser, unsigned line) {
  if (parser->map->count < BUTTON_MAP_MAX_ENTRIES) return 1;
  Report(parser, line, "more than 256 entries", NoSpan(), "; the rest of the file is ignored");
  parser->stopped = 1;
  return 0;
}

static void AddBinding(Parser* parser, ButtonBinding binding) {
  ButtonMap* map = parser->map;
  const PendingEntry* entry = &parser->entry;
  binding.button = CopyName(map, entry->values[KEY_BUTTON]);
  binding.remote =
      HasValue(entry, KEY_REMOTE) ? CopyName(map, entry->values[KEY_REMOTE]) : BUTTON_MAP_ANY;
  binding.line = entry->beginLine;
  map->bindings[map->count++] = binding;
}

/* At the end of a block: adds its binding, reports its problem, or passes over it silently
   when it belongs to another program. */
static void FinishEntry(Parser* parser, unsigned endLine) {
  PendingEntry* entry = &parser->entry;
  ButtonBinding binding;
  parser->inBlock = 0;
  if (!HasValue(entry, KEY_PROG)) {
    EntryProblem(parser, entry->beginLine, "no prog line", NoSpan(), "");
  } else if (!SpanIs(entry->values[KEY_PROG], PROGRAM_NAME)) {
    return;
  }
  if (parser->modeDepth > 0) {
    EntryProblem(parser, entry->beginLine, "modes (begin NAME ... end NAME) are not supported",
                 NoSpan(), "");
  }
  if (!BuildBinding(parser, &binding)) {
    Report(parser, entry->problemLine, entry->problem.text, NoSpan(), "; the entry is skipped");
    return;
  }
  if (HasRoom(parser, endLine)) AddBinding(parser, binding);
}

static int KeyOf(TextSpan name) {
  int key;
  for (key = 0; key < KEY_COUNT; ++key) {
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

static TextSpan WithoutLeadingBlanks(TextSpan span) {
  while (span.length > 0 && AsciiIsBlank(*span.text)) {
    ++span.text;
    --span.length;
  }
  return span;
}

/* Splits a line without '=' into its first word and the rest. */
static void SplitWord(TextSpan line, TextSpan* word, TextSpan* rest) {
  unsigned length = 0;
  TextSpan after;
  while (length < line.length && !AsciiIsBlank(line.text[length])) ++length;
  word->text = line.text;
  word->length = length;
  after.text = line.text + length;
  after.length = line.length - length;
  *rest = WithoutLeadingBlanks(after);
}

static void ReadBegin(Parser* parser, unsigned line, TextSpan name) {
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
    if (name.length != 0) EntryProblem(parser, line, "block closed by end", name, "");
    FinishEntry(parser, line);
  } else if (name.length != 0 && parser->modeDepth > 0) {
    --parser->modeDepth;
  } else {
    Note(parser, line, "end without begin", NoSpan(), "; the line is passed over");
  }
}

static void ReadCommand(Parser* parser, unsigned line, TextSpan text) {
  TextSpan word, rest;
  SplitWord(text, &word, &rest);
  if (SpanIs(word, "begin")) {
    ReadBegin(parser, line, rest);
  } else if (SpanIs(word, "end")) {
    ReadEnd(parser, line, rest);
  } else if (parser->inBlock) {
    if (SpanIs(word, "include")) {
      EntryProblem(parser, line, "include is not supported", NoSpan(), "");
    } else {
      EntryProblem(parser, line, "", word, " is not a 'key = value' line");
    }
  } else if (SpanIs(word, "include")) {
    Note(parser, line, "include is not followed; the line is passed over", NoSpan(), "");
  } else {
    Note(parser, line, "", word, " is outside a begin/end block; the line is passed over");
  }
}

/* A key line outside a block is another program's, but for "prog = gen_zedo": then our block
   lacks its begin. */
static void ReadKeyOutsideBlock(Parser* parser, unsigned line, TextSpan name, TextSpan value) {
  if (SpanIs(name, keyNames[KEY_PROG]) && SpanIs(value, PROGRAM_NAME)) {
    Report(parser, line, "prog = gen_zedo outside a begin/end block; the line is ignored", NoSpan(),
           "");
  } else {
    Note(parser, line, "", name, " is outside a begin/end block; the line is passed over");
  }
}

static int StartsWith(TextSpan span, const char* word, TextSpan* rest) {
  unsigned length = (unsigned)strlen(word);
  if (span.length < length || !AsciiNameEquals(word, span.text, length)) return 0;
  rest->text = span.text + length;
  rest->length = span.length - length;
  return 1;
}

/* "ignore-remote NAME": any button of that remote does nothing. */
static void IgnoreRemote(Parser* parser, unsigned line, TextSpan name) {
  ButtonBinding binding;
  TextSpan word, rest;
  SplitWord(name, &word, &rest);
  if (word.length == 0 || rest.length != 0 || HasControlCharacter(word)) {
    Report(parser, line, IGNORE_REMOTE " takes one remote name without blanks", NoSpan(),
           "; the line is ignored");
    return;
  }
  if (!HasRoom(parser, line)) return;
  memset(&binding, 0, sizeof binding);
  binding.remote = CopyName(parser->map, word);
  binding.button = BUTTON_MAP_ANY;
  binding.keyCode = BUTTON_MAP_NOTHING;
  binding.line = line;
  parser->map->bindings[parser->map->count++] = binding;
}

/* A "#!gen_zedo WORD [NAME]" comment line; other comments are passed over silently. */
static void ReadComment(Parser* parser, unsigned line, TextSpan comment) {
  TextSpan afterMark, word, rest;
  if (!StartsWith(comment, DIRECTIVE_MARK PROGRAM_NAME, &afterMark)) return;
  if (afterMark.length != 0 && !AsciiIsBlank(afterMark.text[0])) return;
  SplitWord(WithoutLeadingBlanks(afterMark), &word, &rest);
  if (parser->inBlock) {
    /* Its entry would come before the block's, whose binding is made at its end. */
    Report(parser, line, DIRECTIVE_MARK PROGRAM_NAME " line inside a block; the line is ignored",
           NoSpan(), "");
  } else if (SpanIs(word, OWN_ENTRIES_ONLY) && rest.length == 0) {
    parser->map->ownEntriesOnly = 1;
  } else if (SpanIs(word, IGNORE_REMOTE)) {
    IgnoreRemote(parser, line, rest);
  } else {
    Report(parser, line,
           "unknown " DIRECTIVE_MARK PROGRAM_NAME " line; write \"" DIRECTIVE_MARK PROGRAM_NAME
           " " OWN_ENTRIES_ONLY "\" or \"" DIRECTIVE_MARK PROGRAM_NAME " " IGNORE_REMOTE
           " NAME\"; the line is ignored",
           NoSpan(), "");
  }
}

static void ReadLine(Parser* parser, unsigned line, TextSpan text, TextSpan comment) {
  TextSpan name, value;
  if (text.length == 0) {
    ReadComment(parser, line, comment);
  } else if (!SplitKeyValue(text, &name, &value)) {
    ReadCommand(parser, line, text);
  } else if (parser->inBlock) {
    StoreValue(parser, line, name, value);
  } else {
    ReadKeyOutsideBlock(parser, line, name, value);
  }
}

static void ReadLines(Parser* parser, LircrcLineReader* lines) {
  TextSpan text;
  for (;;) {
    switch (NextLircrcLine(lines, &text)) {
      case LIRCRC_LINE:
        ReadLine(parser, lines->lineNumber, text, lines->comment);
        if (parser->stopped) return;
        break;
      case LIRCRC_LINE_TOO_LONG:
        Report(parser, lines->lineNumber, "line longer than 255 characters", NoSpan(),
               "; the rest of the file is ignored");
        return;
      case LIRCRC_FILE_TOO_LARGE:
        Report(parser, lines->lineNumber, "file larger than 65536 bytes", NoSpan(),
               "; the rest of the file is ignored");
        return;
      case LIRCRC_END_OF_TEXT:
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
  memset(&parser, 0, sizeof parser);
  parser.fileName = fileName;
  parser.map = map;
  parser.report = report;
  parser.context = context;
  map->count = 0;
  map->namesUsed = 0;
  map->ownEntriesOnly = 0;
  StartLircrcLines(&lines, text, length);
  ReadLines(&parser, &lines);
  if (map->count == 0) {
    Report(&parser, 0, "no usable gen_zedo entry", NoSpan(), "; the built-in table stays in force");
  }
  return parser.problems;
}
