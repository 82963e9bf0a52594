// The words of an extended dialog template (the only kind in which DS_SHELLFONT takes effect)
// and its items.
#include "plugin/setup/dialog_template.h"

namespace {

constexpr WORD kTemplateVersion = 1;
constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kFontPoints = 8;
constexpr WORD kFontWeight = FW_NORMAL;
constexpr const wchar_t* kFontFace = L"MS Shell Dlg 2";
// Where the control count sits: after version, signature, help id, extended style and style.
constexpr size_t kCountWord = 8;

WORD Low(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
WORD High(DWORD value) { return static_cast<WORD>(value >> 16); }

}  // namespace

DialogTemplate::DialogTemplate(const wchar_t* title, DWORD style, short width, short height) {
  style |= DS_SHELLFONT;
  AppendWord(kTemplateVersion);
  AppendWord(kExtendedSignature);
  AppendDword(0);  // help id
  AppendDword(0);  // extended style
  AppendDword(style);
  AppendWord(0);  // controls, counted as they are added
  AppendWord(0);  // x, y: centred by DS_CENTER or the owner
  AppendWord(0);
  AppendWord(static_cast<WORD>(width));
  AppendWord(static_cast<WORD>(height));
  AppendWord(0);  // no menu
  AppendWord(0);  // the standard dialog class
  AppendText(title);
  AppendWord(kFontPoints);
  AppendWord(kFontWeight);
  AppendWord(MAKEWORD(FALSE, DEFAULT_CHARSET));  // not italic; the charset
  AppendText(kFontFace);
}

void DialogTemplate::Add(const wchar_t* className, const wchar_t* text, int id, DWORD style,
                         short x, short y, short width, short height) {
  AlignToDword();
  AppendDword(0);  // help id
  AppendDword(0);  // extended style
  AppendDword(style | WS_CHILD | WS_VISIBLE);
  AppendWord(static_cast<WORD>(x));
  AppendWord(static_cast<WORD>(y));
  AppendWord(static_cast<WORD>(width));
  AppendWord(static_cast<WORD>(height));
  AppendDword(static_cast<DWORD>(id));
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

void DialogTemplate::AppendDword(DWORD value) {
  AppendWord(Low(value));
  AppendWord(High(value));
}

void DialogTemplate::AppendText(const wchar_t* text) {
  for (; *text != L'\0'; ++text) AppendWord(static_cast<WORD>(*text));
  AppendWord(0);
}

void DialogTemplate::AlignToDword() {
  if (words_.size() % 2 != 0) AppendWord(0);
}
