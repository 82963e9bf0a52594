/* The text of settings.ini: sections, keys and values, each bad line reported and skipped. */
#include "irremote/settings/settings_parser.h"

#include <string.h>

#include "irremote/ascii_text.h"
#include "irremote/map/map_text_encoding.h"
#include "irremote/message_text.h"

/* Turns the bytes of a settings file into a Settings value. ParseSettings first puts the defaults
   in place, has the bytes made into text and passes it to ReadLines, which cuts it into lines for
   ReadLine to sort into section lines and key lines. A section line changes the section kept in
   SettingsParse, and a key line is looked up in keys under that section and handed to its setter.
   A value that a setter refuses is reported and leaves the setting as it was, so a later good line
   for the same key replaces an earlier one. */
typedef enum SettingsSection {
  SECTION_NONE,
  SECTION_DISPLAY,
  SECTION_SERVER,
  SECTION_UNKNOWN
} SettingsSection;

/* A piece of the file's text: not terminated, and it may hold any byte. */
typedef struct TextSpan {
  /* Points into the text being parsed, so a span must not outlive that text. */
  const char* text;
  unsigned length;
} TextSpan;

/* What one parse carries from line to line; it lives on ParseSettings's stack, so separate parses
   share nothing. */
typedef struct SettingsParse {
  const char* fileName;
  /* Counted from 1 by ReadLines; still 0 for a problem found before the first line. */
  unsigned lineNumber;
  SettingsSection section;
  Settings* settings;
  SettingsReport report;
  void* context;
  unsigned problems;
} SettingsParse;

/* Gets the value trimmed and perhaps empty, and reports a bad one itself. */
typedef void (*ValueSetter)(SettingsParse* parse, TextSpan value);

typedef struct SettingsKey {
  SettingsSection section;
  const char* name;
  ValueSetter set;
} SettingsKey;

static const unsigned char byteOrderMark[] = {0xEF, 0xBB, 0xBF};

void SettingsDefaults(Settings* settings) {
  /* Zeroing also leaves hasAddress at 0, so there is no address until a good address line sets
     one. */
  memset(settings, 0, sizeof *settings);
  settings->display.show = 1;
  settings->display.position = IR_DISPLAY_BOTTOM;
  settings->display.milliseconds = IR_DISPLAY_DEFAULT_MILLISECONDS;
}

/* Both ways of building a message end here, which keeps the count right even without a report
   function. The message is a local of the caller, so report must copy what it wants to keep. */
static void SendProblem(SettingsParse* parse, const MessageText* message) {
  ++parse->problems;
  if (parse->report != NULL) parse->report(parse->context, message->text);
}

/* Reports "FILE:LINE: head'value'tail"; without a value when value.text is NULL. */
static void ReportLine(SettingsParse* parse, const char* head, TextSpan value, const char* tail) {
  MessageText message;
  MessageStartAt(&message, parse->fileName, parse->lineNumber);
  MessageAppend(&message, head);
  /* The pointer decides, not the length: an empty value, as in "show =", still goes through the
     quoting. */
  if (value.text != NULL) MessageAppendQuoted(&message, value.text, value.length);
  MessageAppend(&message, tail);
  SendProblem(parse, &message);
}

static void ReportPlain(SettingsParse* parse, const char* text) {
  TextSpan none = {NULL, 0};
  ReportLine(parse, text, none, "");
}

/* Moves the ends of the span without copying. The length is tested first, so a span of blanks
   alone shrinks to length 0 and nothing outside it is read. */
static TextSpan Trimmed(TextSpan span) {
  while (span.length > 0 && AsciiIsBlank(span.text[0])) {
    ++span.text;
    --span.length;
  }
  while (span.length > 0 && AsciiIsBlank(span.text[span.length - 1])) --span.length;
  return span;
}

/* The line without its comment (from the first ; or #) and outer blanks. */
static TextSpan WithoutComment(TextSpan line) {
  unsigned i;
  for (i = 0; i < line.length; ++i) {
    /* There is no quoting or escaping, so these characters end a value too. */
    if (line.text[i] == ';' || line.text[i] == '#') break;
  }
  line.length = i;
  return Trimmed(line);
}

static int IsDigit(char c) { return c >= '0' && c <= '9'; }

static void SetShow(SettingsParse* parse, TextSpan value) {
  if (AsciiNameEquals("yes", value.text, value.length)) {
    parse->settings->display.show = 1;
  } else if (AsciiNameEquals("no", value.text, value.length)) {
    parse->settings->display.show = 0;
  } else {
    ReportLine(parse, "show is yes or no, not ", value, "");
  }
}

static void SetPosition(SettingsParse* parse, TextSpan value) {
  static const struct {
    const char* name;
    unsigned long position;
  } positions[] = {{"bottom", IR_DISPLAY_BOTTOM},
                   {"top", IR_DISPLAY_TOP},
                   {"centre", IR_DISPLAY_CENTRE},
                   {"center", IR_DISPLAY_CENTRE}};
  unsigned i;
  for (i = 0; i < sizeof positions / sizeof positions[0]; ++i) {
    if (AsciiNameEquals(positions[i].name, value.text, value.length)) {
      parse->settings->display.position = positions[i].position;
      return;
    }
  }
  ReportLine(parse, "position is bottom, top or centre, not ", value, "");
}

/* A decimal number of seconds ("2", "1.5", ".75") in milliseconds, digits past the third
   decimal ignored; 0 when value is not one. A huge number comes out above any limit. */
static int ParseMilliseconds(TextSpan value, unsigned long* milliseconds) {
  /* The first decimal is worth 100 ms, the next 10, then 1: "1.5" gives 1 * 1000 + 500 = 1500, and
     ".75" gives 700 + 50 = 750. */
  unsigned long whole = 0, fraction = 0, scale = 100;
  unsigned i = 0, digits = 0;
  for (; i < value.length && IsDigit(value.text[i]); ++i, ++digits) {
    /* Further digits are dropped once whole has reached 100000, so it stays at 999999 or less and
       whole * 1000 fits in 32 bits, yet is far above the upper limit. */
    if (whole < 100000) whole = whole * 10 + (unsigned long)(value.text[i] - '0');
  }
  if (i < value.length && value.text[i] == '.') {
    for (++i; i < value.length && IsDigit(value.text[i]); ++i, ++digits) {
      fraction += scale * (unsigned long)(value.text[i] - '0');
      /* After three decimals the scale is 0, so further digits add nothing: "1.2345" gives 1234. */
      scale /= 10;
    }
  }
  /* Anything left over, as in "1.5s" or "-1", is refused, and so are "" and ".", which have no
     digit; "2." passes as 2000. */
  if (i != value.length || digits == 0) return 0;
  *milliseconds = whole * 1000 + fraction;
  return 1;
}

static void SetSeconds(SettingsParse* parse, TextSpan value) {
  unsigned long milliseconds;
  /* milliseconds is set only when the parse succeeds, so the range test must come after this one. */
  if (!ParseMilliseconds(value, &milliseconds)) {
    ReportLine(parse, "seconds is a number such as 1.5, not ", value, "");
  } else if (milliseconds < SETTINGS_MIN_MILLISECONDS || milliseconds > SETTINGS_MAX_MILLISECONDS) {
    ReportLine(parse, "seconds is from 0.5 to 30, not ", value, "");
  } else {
    parse->settings->display.milliseconds = milliseconds;
  }
}

static void SetAddress(SettingsParse* parse, TextSpan value) {
  char text[LIRC_ADDRESS_MAX_LENGTH + 1];
  LircAddress address;
  /* Stands as the reason when the value does not fit in text and is never parsed. */
  const char* problem = "it is longer than 261 characters";
  if (value.length <= LIRC_ADDRESS_MAX_LENGTH) {
    /* ReadLine has already refused lines with control characters, so no zero byte can cut the
       copied address short. */
    memcpy(text, value.text, value.length);
    text[value.length] = '\0';
    problem = LircParseAddress(text, &address);
  }
  /* Built here and not by ReportLine because two texts follow the value: the fixed words and the
     reason. */
  if (problem != NULL) {
    MessageText message;
    MessageStartAt(&message, parse->fileName, parse->lineNumber);
    MessageAppend(&message, "address ");
    MessageAppendQuoted(&message, value.text, value.length);
    MessageAppend(&message, " cannot be used: ");
    MessageAppend(&message, problem);
    SendProblem(parse, &message);
    return;
  }
  parse->settings->hasAddress = 1;
  parse->settings->address = address;
}

/* A new key needs a row here, and its name in the text of ReportUnknownKey. */
static const SettingsKey keys[] = {{SECTION_DISPLAY, "show", SetShow},
                                   {SECTION_DISPLAY, "position", SetPosition},
                                   {SECTION_DISPLAY, "seconds", SetSeconds},
                                   {SECTION_SERVER, "address", SetAddress}};

static void ReadSectionLine(SettingsParse* parse, TextSpan line) {
  /* ReadLine passes only lines of at least 2 characters, so the length cannot wrap; "[]" gives an
     empty name. */
  TextSpan name = {line.text + 1, line.length - 2};
  name = Trimmed(name);
  if (AsciiNameEquals("display", name.text, name.length)) {
    parse->section = SECTION_DISPLAY;
  } else if (AsciiNameEquals("server", name.text, name.length)) {
    parse->section = SECTION_SERVER;
  } else {
    /* Set so that the keys below do not fall to the section before. */
    parse->section = SECTION_UNKNOWN;
    ReportLine(parse, "unknown section ", name, "; its lines are skipped");
  }
}

/* Called only within [display] or [server], which is why everything but display gets the server
   text. */
static void ReportUnknownKey(SettingsParse* parse, TextSpan key) {
  ReportLine(parse, "unknown key ", key,
             parse->section == SECTION_DISPLAY ? " in [display] (show, position or seconds)"
                                               : " in [server] (address)");
}

static void ReadKeyLine(SettingsParse* parse, TextSpan line, unsigned equals) {
  TextSpan key = {line.text, equals};
  /* equals is below the line's length, so this cannot wrap: "show=yes" has equals 4 and a value of
     8 - 4 - 1 = 3 characters. */
  TextSpan value = {line.text + equals + 1, line.length - equals - 1};
  unsigned i;
  key = Trimmed(key);
  value = Trimmed(value);
  /* Silent, because the section line was already reported. */
  if (parse->section == SECTION_UNKNOWN) return;
  if (parse->section == SECTION_NONE) {
    ReportLine(parse, "the key ", key,
               " is outside a section (write [display] or [server] above it)");
    return;
  }
  for (i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
    /* The section must match too: address under [display] is an unknown key. */
    if (keys[i].section == parse->section && AsciiNameEquals(keys[i].name, key.text, key.length)) {
      keys[i].set(parse, value);
      return;
    }
  }
  ReportUnknownKey(parse, key);
}

static int HasControlCharacter(TextSpan line) {
  unsigned i;
  for (i = 0; i < line.length; ++i) {
    /* Unsigned, so that the bytes of UTF-8 characters beyond ASCII do not count as negative and
       thus as below a blank. */
    unsigned char c = (unsigned char)line.text[i];
    if ((c < ' ' && c != '\t') || c == 0x7F) return 1;
  }
  return 0;
}

/* The first = divides the line, so a value may hold more of them; the line's length means that
   there is none. */
static unsigned EqualsAt(TextSpan line) {
  const char* equals = (const char*)memchr(line.text, '=', line.length);
  return equals != NULL ? (unsigned)(equals - line.text) : line.length;
}

/* One line without its end. */
static void ReadLine(SettingsParse* parse, TextSpan whole) {
  TextSpan line = WithoutComment(whole);
  unsigned equals;
  /* Measures the line with its comment and blanks, so a long comment alone can get it skipped. */
  if (whole.length > SETTINGS_MAX_LINE_LENGTH) {
    ReportPlain(parse, "the line is longer than 400 characters; it is skipped");
    return;
  }
  if (line.length == 0) return;
  /* Looks at the line without its comment, where such characters do no harm to the parse. */
  if (HasControlCharacter(line)) {
    ReportPlain(parse, "the line holds a control character; it is skipped");
    return;
  }
  if (line.text[0] == '[' && line.text[line.length - 1] == ']' && line.length >= 2) {
    ReadSectionLine(parse, line);
    return;
  }
  equals = EqualsAt(line);
  /* The line is trimmed, so an = at 0 means that no key stands before it. */
  if (equals == 0 || equals == line.length) {
    ReportLine(parse, "", line, " is not a [section], a key = value or a comment");
    return;
  }
  ReadKeyLine(parse, line, equals);
}

/* Reads the lines of text; stops at a line that reaches past limit when the text does. */
static void ReadLines(SettingsParse* parse, const char* text, unsigned length, unsigned limit) {
  unsigned position = 0;
  while (position < length) {
    const char* start = text + position;
    const char* end = (const char*)memchr(start, '\n', length - position);
    TextSpan line = {start, end != NULL ? (unsigned)(end - start) : length - position};
    ++parse->lineNumber;
    /* The line feed must lie within the limit as well: with a limit of 65536, a line at 65530 is
       read with 5 bytes but stops the reading with 6. */
    if (length > limit && position + line.length >= limit) {
      ReportPlain(parse, "the file is longer than 65536 bytes; this line and the rest are skipped");
      return;
    }
    /* Steps over the line feed, and past the end after a last line without one. It must come
       before the carriage return is taken off, which shortens the line. */
    position += line.length + 1;
    if (line.length > 0 && line.text[line.length - 1] == '\r') --line.length;
    ReadLine(parse, line);
  }
}

/* Room for more UTF-8 than the size limit, so that a UTF-16 file past it is told. */
enum { SETTINGS_UTF8_CAPACITY = SETTINGS_MAX_FILE_SIZE + 4 };

unsigned ParseSettings(const char* fileName, const unsigned char* bytes, unsigned length,
                       Settings* settings, SettingsReport report, void* context) {
  SettingsParse parse;
  MapText text;
  unsigned mark = 0;
  memset(&parse, 0, sizeof parse);
  parse.fileName = fileName;
  parse.settings = settings;
  parse.report = report;
  parse.context = context;
  /* Done before the text is read, so that the early return leaves the defaults too. */
  SettingsDefaults(settings);
  if (!ReadMapText(bytes, length, SETTINGS_UTF8_CAPACITY, &text)) {
    ReportPlain(&parse, text.encoding == MAP_TEXT_UTF16_WITHOUT_MARK
                            ? "the file is UTF-16 without a byte-order mark: save it as UTF-8"
                            : "out of memory; the file is not read");
    return parse.problems;
  }
  if (text.length >= sizeof byteOrderMark &&
      memcmp(text.text, byteOrderMark, sizeof byteOrderMark) == 0) {
    mark = sizeof byteOrderMark;
  }
  /* The mark is taken off the limit as well, so its 3 bytes count towards the file's size. */
  ReadLines(&parse, text.text + mark, text.length - mark, SETTINGS_MAX_FILE_SIZE - mark);
  FreeMapText(&text);
  return parse.problems;
}
