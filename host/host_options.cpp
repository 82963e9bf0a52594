// Parsing the test host's options.
#include "host/host_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Turns the command line into a HostOptions and refuses combinations that cannot work together.
// ParseHostOptions walks the arguments once, offering each name first to ApplyFlagOption and then,
// with the following argument, to ApplyValueOption, which hands numbers and fixed words to the
// small Parse functions. These return false on failure, and the walk turns that into the error
// text. The checks between options come after the walk, so options can be given in any order. The
// usage text is separate data that the parser does not read, so a new option has to be added to
// both.
const char* const kHostUsage =
    "usage: zedo-host --plugin PATH [--temp DIR] [--run-ms N] [--cycles N]\n"
    "                 [--config [--about-ms N] [--about-copy]] [--about-bmp FILE]\n"
    "                 [--about-close ok|escape|close|player] [--tick-events]\n"
    "                 [--ansi-window]\n"
    "                 [--title-check] [--later-subclass before-quit|after-quit]\n"
    "                 [--config-again] [--clipboard-held N] [--foreground]\n"
    "                 [--osd-bmp FILE] [--player-silent] [--player-minimized]\n"
    "                 [--setup SCRIPT] [--by-hand]\n"
    "  --run-ms N     run the message loop N ms after init (default 0)\n"
    "  --cycles N     init, config and quit N times, with the resources after each\n"
    "  --config       open the about box; it is captured and closed after 300 ms\n"
    "  --about-ms N   keep it open N ms instead, the plugin polling, and write the lines of its\n"
    "                 status text before closing it (about-text LINE)\n"
    "  --about-copy   press \"Copy as lircrc\" before closing it and write the clipboard\n"
    "                 (copy-button STATE, then clipboard LINE... or clipboard-empty)\n"
    "  --about-bmp F  save the box as a BMP file\n"
    "  --about-close  close it with its OK button, the Escape key or its close box, or leave it\n"
    "                 open and send the player's close command (40001), which quits the plugin\n"
    "                 inside the command (quit, windows-after-quit N: the windows still shown)\n"
    "  --setup SCRIPT with --config: press \"Set up...\" in the about box once it is captured,\n"
    "                 run the steps of SCRIPT in the setup (setup-open CAPTION, then each step's\n"
    "                 lines; see host/setup_driver.h), close it (setup-closed) and the box\n"
    "  --by-hand      with --config: leave the about box, the setup and their message boxes to\n"
    "                 a person (real input events): write about-open CAPTION, setup-open\n"
    "                 CAPTION, box CAPTION|TEXT as each opens, with dialog-button CAPTION|TEXT\n"
    "                 X Y (a push button's centre on the screen) for each of its buttons;\n"
    "                 setup-label ID TEXT when a label of the setup changes; setup-closed. The\n"
    "                 run ends once the person has closed the box; --about-ms N gives them N ms\n"
    "  --foreground   show the main window and make it the foreground window before init\n"
    "  --osd-bmp F    save the on-screen display as the screen shows it 200 ms after each update\n"
    "                 as a BMP file (osd-bmp blank when the screen shows nothing of it)\n"
    "  --tick-events  write poll-tick when a poll tick is taken from the queue, before the\n"
    "                 plugin handles it\n"
    "  --ansi-window  make the main window an ANSI window (by default it is a Unicode one)\n"
    "  --title-check  set a title of Polish and Japanese letters after init, after quit and\n"
    "                 after the unload, and write it as read back (title-WHEN TEXT) and\n"
    "                 whether the window is Unicode (unicode-WHEN yes|no)\n"
    "  --later-subclass before-quit|after-quit\n"
    "                 subclass the main window after init and put its procedure back before\n"
    "                 or after quit; a probe message shows the chain (probe passed the later\n"
    "                 subclass, probe reached the host), after the unload too, with whether\n"
    "                 the plugin module stayed loaded (plugin-module loaded|unloaded)\n"
    "  --config-again call config again once the box is captured, while it is open; each\n"
    "                 capture writes the about boxes open (about-boxes N), and the first box\n"
    "                 closes 1.5 s after the second call\n"
    "  --clipboard-held N  with --about-copy: another thread holds the clipboard open when the\n"
    "                 button is pressed, N ms or (0) until the press has been handled; the\n"
    "                 box's note on the copy is written (copy-note TEXT)\n"
    "  --player-silent  the player answers none of its messages (WM_USER), as one that does\n"
    "                 not know them\n"
    "  --player-minimized  show the main window minimized at the start (window minimized;\n"
    "                 window restored when it is restored)\n"
    "Events go to stdout, one a line. The host plays a small player that the commands and the\n"
    "player's messages change: each change is a line (player state playing, player volume 158,\n"
    "player track 4, player position MS, player shuffle on, ...), and each state query a line\n"
    "(status-query STATE). At the end: init-ms (the longest init) and\n"
    "longest-message-ms (the longest message handling; the about box's poll ticks are\n"
    "counted, the message that runs config is not).\n"
    "The plugin's on-screen display is written after each message that set its text or\n"
    "showed it: osd \"TEXT\" window 0xH rect L T R B exstyle 0xX monitor L T R B\n"
    "foreground-before WHO foreground-after WHO focus WHO (TEXT in UTF-8 with \" | \" for\n"
    "each line break; monitor: the main window's; WHO: host, osd, other or none), or osd\n"
    "hidden window 0xH, osd activated window 0xH should it be activated or focused; after\n"
    "quit, osd after-quit window gone|present class gone|registered.\n"
    "A fault in any thread (access violation, illegal instruction, division by zero, stack\n"
    "overflow, ...), even in a procedure that the system would call back and let go on, ends\n"
    "the run at once with exit code 5 and one line on stderr: zedo-host: crashed: exception\n"
    "0xCODE (NAME) at ADDRESS in MODULE+0xOFFSET (for a call to no module: called from ...).\n";

namespace {

// The largest count --cycles accepts: 1000 passes, 1001 is refused.
constexpr uint32_t kMostCycles = 1000;

// Accepts a text only when strtoul consumes all of it and the result is at most 2147483647; on
// failure value is left as it was. "300" gives 300, "300ms" fails because parsing ends at the m,
// and an empty text fails because nothing was consumed.
bool ParseNumber(const char* text, uint32_t& value) {
  char* end = nullptr;
  // strtoul sets errno on overflow but does not clear it on success, so an old error would make a
  // good number fail.
  errno = 0;
  const unsigned long parsed = std::strtoul(text, &end, 10);
  // The upper limit lets the result fit an int32_t, which --clipboard-held relies on. It also
  // stops "-1", which strtoul accepts and wraps round to the largest unsigned long.
  if (errno != 0 || end == text || *end != '\0' || parsed > 0x7FFFFFFFul) return false;
  value = static_cast<uint32_t>(parsed);
  return true;
}

// Zero and counts above the limit are refused before options is touched. Giving the option turns
// the resource report on even with a count of 1, which the default count of 1 does not.
bool ParseCycles(const char* text, HostOptions& options) {
  uint32_t cycles = 0;
  if (!ParseNumber(text, cycles) || cycles == 0 || cycles > kMostCycles) return false;
  options.cycles = cycles;
  options.reportResources = true;
  return true;
}

// The match is exact and case-sensitive: "OK" is refused, and method then keeps its former value.
bool ParseCloseMethod(const std::string& text, AboutCloseMethod& method) {
  if (text == "ok") {
    method = AboutCloseMethod::kOkButton;
  } else if (text == "escape") {
    method = AboutCloseMethod::kEscapeKey;
  } else if (text == "close") {
    method = AboutCloseMethod::kCloseBox;
  } else if (text == "player") {
    method = AboutCloseMethod::kPlayerClose;
  } else {
    return false;
  }
  return true;
}

bool ParseLaterSubclass(const std::string& text, LaterSubclass& laterSubclass) {
  if (text == "before-quit") {
    laterSubclass = LaterSubclass::kLeavesBeforeQuit;
  } else if (text == "after-quit") {
    laterSubclass = LaterSubclass::kLeavesAfterQuit;
  } else {
    return false;
  }
  return true;
}

// False means only that the name is no flag, which is not yet an error: the caller then tries it
// as an option with a value.
bool ApplyFlagOption(const std::string& name, HostOptions& options) {
  if (name == "--config") {
    options.openConfig = true;
  } else if (name == "--about-copy") {
    options.aboutCopy = true;
  } else if (name == "--tick-events") {
    options.tickEvents = true;
  } else if (name == "--ansi-window") {
    options.ansiWindow = true;
  } else if (name == "--title-check") {
    options.titleCheck = true;
  } else if (name == "--config-again") {
    options.configAgain = true;
  } else if (name == "--player-silent") {
    options.playerSilent = true;
  } else if (name == "--player-minimized") {
    options.playerMinimized = true;
  } else if (name == "--foreground") {
    options.foreground = true;
  } else if (name == "--by-hand") {
    options.byHand = true;
  } else {
    return false;
  }
  return true;
}

// False stands both for an unknown name and for a value that does not parse; the caller reports
// both as a bad option with the name.
bool ApplyValueOption(const std::string& name, const char* value, HostOptions& options) {
  if (name == "--plugin") {
    options.pluginPath = value;
  } else if (name == "--temp") {
    options.temporaryDirectory = value;
  } else if (name == "--run-ms") {
    return ParseNumber(value, options.runMs);
  } else if (name == "--about-bmp") {
    options.aboutBitmapPath = value;
  } else if (name == "--osd-bmp") {
    options.displayBitmapPath = value;
  } else if (name == "--setup") {
    options.openSetup = true;
    options.setupScript = value;
  } else if (name == "--about-close") {
    return ParseCloseMethod(value, options.aboutClose);
  } else if (name == "--clipboard-held") {
    // Parsed into an unsigned local because the option itself is signed, with -1 for an option not
    // given; 0 is a real value here. The limit in ParseNumber keeps the cast from turning
    // negative.
    uint32_t heldMs = 0;
    if (!ParseNumber(value, heldMs)) return false;
    options.clipboardHeldMs = static_cast<int32_t>(heldMs);
  } else if (name == "--later-subclass") {
    return ParseLaterSubclass(value, options.laterSubclass);
  } else if (name == "--cycles") {
    return ParseCycles(value, options);
  } else if (name == "--about-ms") {
    // Giving the option also asks for the status lines, even when N equals the default of 300. The
    // flag is set before N is parsed, but a bad N fails the whole parse.
    options.aboutText = true;
    return ParseNumber(value, options.aboutMs);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// On false, options may already hold the values parsed before the failing argument, so the caller
// should use it only after true. When an option is repeated, the later value replaces the earlier
// one.
bool ParseHostOptions(const std::vector<std::string>& arguments, HostOptions& options,
                      std::string& error) {
  const size_t count = arguments.size();
  for (size_t index = 1; index < count; ++index) {
    const std::string& name = arguments[index];
    if (ApplyFlagOption(name, options)) continue;
    // The bounds test comes first so that a name at the very end is refused without reading past
    // the vector. The next argument is taken as the value even when it begins with dashes.
    if (index + 1 >= count || !ApplyValueOption(name, arguments[index + 1].c_str(), options)) {
      error = "bad option " + name;
      return false;
    }
    ++index;
  }
  if (options.pluginPath.empty()) {
    error = "--plugin is required";
    return false;
  }
  // Zero or more means that the option was given, 0 included. The hold is timed by the press of
  // the copy button, which needs --about-copy.
  if (options.clipboardHeldMs >= 0 && !options.aboutCopy) {
    error = "--clipboard-held needs --about-copy";
    return false;
  }
  // These act on the about box, which config opens. --about-bmp and --about-close are not in the
  // test, so they are accepted without --config.
  if ((options.aboutText || options.aboutCopy || options.configAgain || options.openSetup ||
       options.byHand) &&
      !options.openConfig) {
    error = "--about-ms, --about-copy, --config-again, --setup and --by-hand need --config";
    return false;
  }
  // --about-ms is not excluded, because with --by-hand it is the time that the person gets.
  if (options.byHand && (options.openSetup || options.aboutCopy || options.configAgain)) {
    error =
        "--by-hand leaves the dialogs to a person: not with --setup, --about-copy or "
        "--config-again";
    return false;
  }
  return true;
}
