// The words of a DLGTEMPLATE with DS_SHELLFONT and its DLGITEMTEMPLATEs.
#include "plugin/dialog_template.h"

namespace {

constexpr WORD kFontPoints = 8;
constexpr const wchar_t* kFontFace = L"MS Shell Dlg 2";
// Where the control count sits in a DLGTEMPLATE: after style and extended style.
constexpr size_t kCountWord = 4;

WORD Low(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
WORD High(DWORD value) { return static_cast<WORD>(value >> 16); }

}  // namespace

DialogTemplate::DialogTemplate(const wchar_t* title, DWORD style, short width, short height) {
  style |= DS_SHELLFONT;
  AppendWord(Low(style));
  AppendWord(High(style));
  AppendWord(0);  // extended style
  AppendWord(0);
  AppendWord(0);  // controls, counted as they are added
  AppendWord(0);  // x, y: centred by DS_CENTER or the owner
  AppendWord(0);
  AppendWord(static_cast<WORD>(width));
  AppendWord(static_cast<WORD>(height));
  AppendWord(0);  // no menu
  AppendWord(0);  // the standard dialog class
  AppendText(title);
  AppendWord(kFontPoints);
  AppendText(kFontFace);
}

void DialogTemplate::Add(const wchar_t* className, const wchar_t* text, int id, DWORD style,
                         short x, short y, short width, short height) {
  AlignToDword();
  style |= WS_CHILD | WS_VISIBLE;
  AppendWord(Low(style));
  AppendWord(High(style));
  AppendWord(0);  // extended style
  AppendWord(0);
  AppendWord(static_cast<WORD>(x));
  AppendWord(static_cast<WORD>(y));
  AppendWord(static_cast<WORD>(width));
  AppendWord(static_cast<WORD>(height));
  AppendWord(static_cast<WORD>(id));
  AppendText(className);
  AppendText(text);
  AppendWord(0);  // no creation data
  ++controls_;
  words_[kCountWord] = controls_;
}

const DLGTEMPLATE* DialogTemplate::get() {
  return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
}

void DialogTemplate::AppendWord(WORD word) { words_.push_back(word); }

void DialogTemplate::AppendText(const wchar_t* text) {
  for (; *text != L'\0'; ++text) AppendWord(static_cast<WORD>(*text));
  AppendWord(0);
}

void DialogTemplate::AlignToDword() {
  if (words_.size() % 2 != 0) AppendWord(0);
}
