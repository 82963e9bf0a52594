#pragma once
// A dialog template built in memory for DialogBoxIndirectParamW: an extended template with
// DS_SHELLFONT and "MS Shell Dlg 2", so that the dialog takes the system's shell font (Tahoma,
// Segoe UI) and DPI, and its controls in tab order, placed in dialog units.

#include <windows.h>

#include <vector>

class DialogTemplate {
 public:
  DialogTemplate(const wchar_t* title, DWORD style, short width, short height);

  // Adds a control; the order of the calls is the tab order.
  void Add(const wchar_t* className, const wchar_t* text, int id, DWORD style, short x, short y,
           short width, short height);

  // The template (an extended one, passed where a DLGTEMPLATE is asked for), valid while this
  // object lives and is not added to.
  const DLGTEMPLATE* get();

 private:
  void AppendWord(WORD word);
  void AppendDword(DWORD value);
  void AppendText(const wchar_t* text);
  void AlignToDword();

  std::vector<WORD> words_;
  WORD controls_ = 0;
};
