// The setup's template in memory as the dialog manager reads it: a dialog in the shell font
// with every control, its id, class, text and style.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "plugin/setup/dialog_template.h"

namespace {

// Builds a template with three controls, lets the dialog manager create a real dialog from it, and
// reads the result back through window calls. The dialog procedure returns FALSE for every
// message, so the default handling applies.
INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = L"";
  GetWindowTextW(window, text, 256);
  return text;
}

TEST(DialogTemplateTest, MakesADialogInTheShellFontWithEveryControl) {
  DialogTemplate dialogTemplate(L"Template test", WS_POPUP | WS_CAPTION, 200, 100);
  dialogTemplate.Add(L"STATIC", L"&Label:", 101, SS_LEFT, 7, 7, 40, 8);
  dialogTemplate.Add(L"EDIT", L"", 102, WS_BORDER | WS_TABSTOP | ES_NUMBER, 50, 5, 40, 12);
  // An id above 32767 shows sign extension: 40000 read as a signed 16-bit value would come back as
  // -25536.
  dialogTemplate.Add(L"BUTTON", L"Ä&pply", 40000, BS_PUSHBUTTON | WS_TABSTOP, 7, 80, 50, 14);
  HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.get(), nullptr,
                                           IgnoreMessages, 0);
  ASSERT_NE(dialog, nullptr) << GetLastError();
  EXPECT_EQ(TextOf(dialog), L"Template test");
  // DS_SHELLFONT is two bits, DS_SETFONT and DS_FIXEDSYS, so the masked style is compared with the
  // whole value and not just with zero.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)) & DS_SHELLFONT,
            static_cast<DWORD>(DS_SHELLFONT));

  LOGFONTW font = {};
  ASSERT_EQ(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font,
                       &font),
            static_cast<int>(sizeof font));
  EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg 2");
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic);

  struct Expected {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
  };
  // Listed in the order of the Add calls, which is the order in which the loop meets the child
  // windows.
  const Expected controls[] = {{101, L"Static", L"&Label:", SS_LEFT},
                               // Its border becomes a client edge, as in every dialog.
                               {102, L"Edit", L"", WS_TABSTOP | ES_NUMBER},
                               {40000, L"Button", L"Ä&pply", BS_PUSHBUTTON | WS_TABSTOP}};
  HWND control = GetWindow(dialog, GW_CHILD);
  for (const Expected& expected : controls) {
    ASSERT_NE(control, nullptr) << expected.id;
    EXPECT_EQ(GetDlgCtrlID(control), expected.id);
    // Compared without case, since the template asks for "STATIC" and the system reports "Static".
    EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), expected.className), 0) << expected.id;
    EXPECT_EQ(TextOf(control), expected.text);
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    // Only the expected bits are tested, so extra ones pass. SS_LEFT is 0, which leaves WS_CHILD
    // and WS_VISIBLE to check on the label.
    EXPECT_EQ(style & (expected.style | WS_CHILD | WS_VISIBLE),
              expected.style | WS_CHILD | WS_VISIBLE)
        << expected.id;
    control = GetWindow(control, GW_HWNDNEXT);
  }
  // The walk must end here: a fourth child would be a control nobody added.
  EXPECT_EQ(control, nullptr);
  DestroyWindow(dialog);
}

}  // namespace
