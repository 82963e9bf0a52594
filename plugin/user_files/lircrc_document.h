#pragma once
// A lircrc file's bytes, edited one gen_zedo binding at a time: only the blocks for gen_zedo that
// an edit names are rewritten, added or removed; every other byte (other programs' blocks,
// comments, blank lines, unknown lines, CR LF or LF endings) stays as it was.

#include <string>

struct LircrcBinding {
  std::string remote;  // UTF-8, as the map names it ("*" for any)
  std::string button;
  std::string config;  // the function with its number: "seek -10"
  unsigned repeat = 0;
  unsigned delay = 0;
};

class LircrcDocument {
 public:
  // bytes: the file as read; empty for a file that does not exist yet.
  explicit LircrcDocument(std::string bytes);

  // Makes the gen_zedo block of binding's remote and button bind it: edits the block that names
  // them (and removes later ones that name them too), or adds one in the file's own line
  // ending: at the end, or before an entry above that would take the button's presses first.
  // Names and config are single lines without " #", as the library reads them.
  void SetBinding(const LircrcBinding& binding);
  // Removes the gen_zedo blocks of remote and button; false when there is none.
  bool RemoveBinding(const std::string& remote, const std::string& button);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
