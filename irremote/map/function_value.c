/* Reads a config value of a button map: a function's name, and the number after it for the
   functions that take one ("seek -10", "volume 40"). */
#include "irremote/map/function_value.h"

#include <stddef.h>

#include "irremote/ascii_text.h"
#include "irremote/map/button_functions.h"

/* Larger than any number a function takes; longer numbers stop counting there. */
#define BEYOND_ANY_NUMBER 65536ul

/* Splits text into its first word and the rest after the blanks that follow it. */
static TextSpan FirstWord(TextSpan text, TextSpan* rest) {
  TextSpan word;
  unsigned length = 0;
  while (length < text.length && !AsciiIsBlank(text.text[length])) ++length;
  /* Both spans point into the caller's text, without a copy or a terminating zero, so they last
     only as long as it does. For "seek  -10" the word is "seek" and the rest "-10"; for "play" the
     rest has length 0. */
  word.text = text.text;
  word.length = length;
  while (length < text.length && AsciiIsBlank(text.text[length])) ++length;
  rest->text = text.text + length;
  rest->length = text.length - length;
  return word;
}

static int IsSign(char c) { return c == '+' || c == '-'; }

static int IsDigits(TextSpan span) {
  unsigned i;
  for (i = 0; i < span.length; ++i) {
    if (span.text[i] < '0' || span.text[i] > '9') return 0;
  }
  /* An empty span is no number, which is what refuses a lone "+" or "-". */
  return span.length > 0;
}

static unsigned long NumberOf(TextSpan digits) {
  unsigned long value = 0;
  unsigned i;
  /* Stopping at the bound keeps a long row of digits from overflowing: value is below 65536 before
     each step, so it reaches 655359 at most. */
  for (i = 0; i < digits.length && value < BEYOND_ANY_NUMBER; ++i) {
    value = value * 10 + (unsigned long)(digits.text[i] - '0');
  }
  return value < BEYOND_ANY_NUMBER ? value : BEYOND_ANY_NUMBER;
}

/* "NAME" followed by what, the function's range and after. */
static void RangeProblem(MessageText* problem, const ButtonFunction* function, const char* what) {
  /* The text in what brings its own blanks, so "next 0" gives "next takes a number from 1 to
     65535". */
  MessageAppend(problem, function->name);
  MessageAppend(problem, what);
  MessageAppendNumber(problem, function->least);
  MessageAppend(problem, " to ");
  MessageAppendNumber(problem, function->most);
}

static void NameProblem(MessageText* problem, const ButtonFunction* function, const char* what) {
  MessageAppend(problem, function->name);
  MessageAppend(problem, what);
}

static FunctionValueStatus WithoutNumber(const ButtonFunction* function, FunctionValue* read,
                                         MessageText* problem) {
  if (function->argument == ARGUMENT_REQUIRED) {
    RangeProblem(problem, function, " needs a number from ");
    return FUNCTION_VALUE_BAD_ARGUMENT;
  }
  if (function->argument == ARGUMENT_SIGNED) {
    RangeProblem(problem, function, " needs + or - and a number from ");
    return FUNCTION_VALUE_BAD_ARGUMENT;
  }
  /* Here, as in WithNumber, read is written only on success; after a failure it keeps what it
     held. */
  read->keyCode = function->keyCode;
  read->argument = 0;
  return FUNCTION_VALUE_READ;
}

/* The number's digits, after the sign that the function needs; 0 with the problem noted when
   the sign is wrong. */
static int DigitsAfterSign(const ButtonFunction* function, TextSpan number, TextSpan* digits,
                           MessageText* problem) {
  /* The first character exists: ReadFunctionValue comes here only with a rest that is not empty,
     and FirstWord has skipped the blanks before it. */
  const int hasSign = IsSign(number.text[0]);
  *digits = number;
  if (hasSign) {
    ++digits->text;
    --digits->length;
  }
  /* Digits are checked before the sign, so "seek ten" is reported as not a number, not as lacking
     a sign. */
  if (!IsDigits(*digits)) {
    MessageAppendQuoted(problem, number.text, number.length);
    MessageAppend(problem, " is not a number");
  } else if (function->argument == ARGUMENT_SIGNED && !hasSign) {
    NameProblem(problem, function, " needs + or - before the number");
  } else if (function->argument != ARGUMENT_SIGNED && hasSign) {
    NameProblem(problem, function, " takes a number without a sign");
  } else {
    return 1;
  }
  return 0;
}

static FunctionValueStatus WithNumber(const ButtonFunction* function, TextSpan number,
                                      FunctionValue* read, MessageText* problem) {
  TextSpan digits;
  unsigned long value;
  if (!DigitsAfterSign(function, number, &digits, problem)) return FUNCTION_VALUE_BAD_ARGUMENT;
  value = NumberOf(digits);
  /* The range is checked before the cast to unsigned short. Otherwise "track 70000" would wrap
     round to entry 4464. */
  if (value < function->least || value > function->most) {
    RangeProblem(problem, function, " takes a number from ");
    return FUNCTION_VALUE_BAD_ARGUMENT;
  }
  /* A '-' gets this far only for ARGUMENT_SIGNED, so keyCodeWithMinus is filled in. The direction
     lies in the key code alone, and the argument stays positive. */
  read->keyCode = number.text[0] == '-' ? function->keyCodeWithMinus : function->keyCodeWithNumber;
  read->argument = (unsigned short)value;
  return FUNCTION_VALUE_READ;
}

FunctionValueStatus ReadFunctionValue(TextSpan value, FunctionValue* read, TextSpan* name,
                                      MessageText* problem) {
  TextSpan afterName, afterNumber, number;
  const ButtonFunction* function;
  MessageClear(problem);
  *name = FirstWord(value, &afterName);
  function = FindButtonFunction(name->text, name->length);
  /* The problem stays empty here; the caller has the word in *name to report. */
  if (function == NULL) return FUNCTION_VALUE_UNKNOWN_NAME;
  if (afterName.length == 0) return WithoutNumber(function, read, problem);
  if (function->argument == ARGUMENT_NONE) {
    NameProblem(problem, function, " takes no argument");
    return FUNCTION_VALUE_BAD_ARGUMENT;
  }
  number = FirstWord(afterName, &afterNumber);
  /* A blank between sign and digits ends up here too: "seek - 10" splits into "-" and "10". */
  if (afterNumber.length != 0) {
    MessageAppend(problem, "text after the number");
    return FUNCTION_VALUE_BAD_ARGUMENT;
  }
  return WithNumber(function, number, read, problem);
}
