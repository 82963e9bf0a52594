// System message texts for the error codes that this layer and its callers produce.

#include <windows.h>

#include <cstring>

namespace {

struct SystemText {
  DWORD code;
  // Ends with a line break, which counts towards the length that FormatMessageA returns.
  const char* text;
};

// Codes without an entry, such as ERROR_ACCESS_DENIED, make FormatMessageA fail with
// ERROR_MR_MID_NOT_FOUND.
constexpr SystemText kSystemTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully.\r\n"},
    {ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY,
     "Not enough memory resources are available to process this command.\r\n"},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, "This function is not supported on this system.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small.\r\n"},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found.\r\n"},
    {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle.\r\n"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND,
     "The specified resource type cannot be found in the image file.\r\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND,
     "The specified resource name cannot be found in the image file.\r\n"},
    {ERROR_RESOURCE_LANG_NOT_FOUND,
     "The specified resource language ID cannot be found in the image file.\r\n"},
};

const char* FindSystemText(DWORD code) {
  for (const SystemText& entry : kSystemTexts) {
    if (entry.code == code) return entry.text;
  }
  return nullptr;
}

// The texts are English; a request for another language finds none, as on Windows.
bool IsAvailableLanguage(DWORD languageId) {
  // Drops the sublanguage: 0x409 becomes 9 and passes, 0x400 becomes 0 and passes, 0x407 becomes 7
  // and is refused.
  const DWORD primary = PRIMARYLANGID(languageId);
  return primary == LANG_NEUTRAL || primary == LANG_ENGLISH;
}

DWORD Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD dwLanguageId,
                            LPSTR lpBuffer, DWORD nSize, va_list*) {
  // Only plain system texts into the caller's buffer; the texts have no inserts.
  constexpr DWORD kSupportedFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // Refusing unsupported flags matters most for FORMAT_MESSAGE_ALLOCATE_BUFFER, where lpBuffer is
  // really the address of a pointer and text written there would overrun it.
  if ((dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || (dwFlags & ~kSupportedFlags) != 0) {
    return Fail(ERROR_CALL_NOT_IMPLEMENTED);
  }
  if (!IsAvailableLanguage(dwLanguageId)) return Fail(ERROR_RESOURCE_LANG_NOT_FOUND);
  const char* text = FindSystemText(dwMessageId);
  if (text == nullptr) return Fail(ERROR_MR_MID_NOT_FOUND);
  const size_t length = std::strlen(text);
  // Equality fails too, since the terminating null needs a place: the 24 characters for
  // ERROR_INVALID_HANDLE need nSize of at least 25. On failure the buffer is left untouched.
  if (lpBuffer == nullptr || length >= nSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(lpBuffer, text, length + 1);
  // Excludes the null just copied, so a caller can append at this offset.
  return static_cast<DWORD>(length);
}
