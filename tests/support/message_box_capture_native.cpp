// Natively MessageBoxA shows nothing and answers IDOK; the capture reads its record.

#include "tests/support/message_box_capture.h"
#include "zedo_platform_record.h"

// Notes the creating thread and the record's length at construction, so boxes() can copy just the
// entries added since then that this thread showed. The button bits alone are kept of each type;
// icon flags are masked off.
struct MessageBoxCapture::State {
  DWORD threadId;
  size_t firstRecord;
};

MessageBoxCapture::MessageBoxCapture()
    : state_(new State{GetCurrentThreadId(), RecordedMessageBoxCount()}) {}

MessageBoxCapture::~MessageBoxCapture() = default;

std::vector<CapturedBox> MessageBoxCapture::boxes() const {
  std::vector<CapturedBox> captured;
  for (const RecordedMessageBox& box : RecordedMessageBoxesSince(state_->firstRecord)) {
    if (box.threadId == state_->threadId) {
      captured.push_back(CapturedBox{box.caption, box.text, box.type & MB_TYPEMASK});
    }
  }
  return captured;
}
