#pragma once
// The test host's command line.

#include <cstdint>
#include <string>
#include <vector>

// kPlayerClose: the player's close command while the box is open (the player quits the
// plugin).
enum class AboutCloseMethod { kOkButton, kEscapeKey, kCloseBox, kPlayerClose };
// When a later subclass of the main window, installed after init, leaves again.
enum class LaterSubclass { kNone, kLeavesBeforeQuit, kLeavesAfterQuit };

struct HostOptions {
  std::string pluginPath;
  std::string temporaryDirectory;  // empty: keep the inherited TMP and TEMP
  uint32_t runMs = 0;
  bool openConfig = false;
  std::string aboutBitmapPath;  // empty: no capture file
  AboutCloseMethod aboutClose = AboutCloseMethod::kOkButton;
  // How long the about box stays open before it is captured and closed; the default gives it
  // time to paint itself.
  uint32_t aboutMs = 300;
  // --about-ms: the status lines of the box are written before it closes.
  bool aboutText = false;
  // --about-copy: "Copy as lircrc" is pressed before the box closes, the clipboard written.
  bool aboutCopy = false;
  // --tick-events: "poll-tick" whenever a poll tick is taken from the queue.
  bool tickEvents = false;
  // --ansi-window: the main window is an ANSI window instead of a Unicode one.
  bool ansiWindow = false;
  // --title-check: the title round trip after init, after quit and after the unload.
  bool titleCheck = false;
  LaterSubclass laterSubclass = LaterSubclass::kNone;
  // --player-silent: the player answers none of its messages.
  bool playerSilent = false;
  // --player-minimized: the main window is shown minimized at the start.
  bool playerMinimized = false;
  // --config-again: config is called again while the box is open.
  bool configAgain = false;
  // --clipboard-held N: another thread holds the clipboard open while "Copy as lircrc" is
  // pressed, N ms or (0) until the press has been handled; -1: nobody does.
  int32_t clipboardHeldMs = -1;
  // --foreground: the main window is shown and made the foreground window before init.
  bool foreground = false;
  // --osd-bmp FILE: the display is captured at each update; empty: no capture.
  std::string displayBitmapPath;
  // --setup SCRIPT: "Set up…" is pressed in the about box and the script's steps run in the
  // setup (host/setup_driver.h); empty: no setup.
  std::string setupScript;
  bool openSetup = false;
  // --by-hand: the about box, the setup and their message boxes are left to a person (real
  // input events); the host writes what opens, the buttons' places and the setup's labels.
  bool byHand = false;
  // Runs of init, config and quit with the module loaded once; with --cycles the host
  // reports its resources after each.
  uint32_t cycles = 1;
  bool reportResources = false;
};

// arguments: the command line in UTF-8, the program's name first. False, with a reason in
// error, when the arguments are not understood.
bool ParseHostOptions(const std::vector<std::string>& arguments, HostOptions& options,
                      std::string& error);

extern const char* const kHostUsage;
