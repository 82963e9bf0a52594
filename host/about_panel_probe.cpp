// The status control's text and the clipboard's CF_UNICODETEXT, written as UTF-8 event lines.
#include "host/about_panel_probe.h"

#include <memory>
#include <string>

#include "host/clipboard_holder.h"
#include "host/event_log.h"
#include "host/utf8_text.h"
#include "plugin/about/about_box.h"

namespace {

// The buffer has one place more for the terminator and is then cut to the count really copied:
// "OK" takes 3 places and ends as 2.
std::string ControlText(HWND control) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

void EmptyClipboardFor(HWND owner) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  CloseClipboard();
}

// Gives an empty text when the clipboard cannot be opened or holds no Unicode text. The data
// handle stays the clipboard's, so it is unlocked but not freed, and the text is copied before the
// clipboard is closed.
std::string ClipboardText(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* locked = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
  if (locked != nullptr) {
    text = Utf8FromWide(locked);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

const char* ButtonState(HWND button) {
  if (button == nullptr) return "missing";
  return IsWindowEnabled(button) ? "enabled" : "disabled";
}

}  // namespace

void WriteAboutStatusText(HWND dialog) {
  HWND status = GetDlgItem(dialog, kAboutStatusTextId);
  if (status != nullptr) WriteTextLines("about-text", ControlText(status));
}

void PressCopyButtonAndWriteClipboard(HWND dialog, int32_t clipboardHeldMs) {
  HWND button = GetDlgItem(dialog, kAboutCopyButtonId);
  WriteEvent(std::string("copy-button ") + ButtonState(button));
  // Emptied first, so that only what the press puts there is read back.
  EmptyClipboardFor(dialog);
  // Made after the emptying, which could not open the clipboard while another thread held it.
  std::unique_ptr<ClipboardHolder> holder;
  if (clipboardHeldMs >= 0) holder = std::make_unique<ClipboardHolder>(clipboardHeldMs);
  // SendMessageA returns only once the dialog has handled the press, so the note and the clipboard
  // can be read straight after it.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kAboutCopyButtonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  // Let go before ClipboardText, which has to open the clipboard itself.
  if (holder != nullptr) holder->release();
  HWND note = GetDlgItem(dialog, kAboutCopyNoteId);
  if (note != nullptr && GetWindowTextLengthW(note) > 0)
    WriteEvent("copy-note " + ControlText(note));
  const std::string text = ClipboardText(dialog);
  if (text.empty()) {
    WriteEvent("clipboard-empty");
  } else {
    WriteTextLines("clipboard", text);
  }
}
