#pragma once

// The status panel's book-keeping: the status lines of every application,
// which application is active, the text shown, and the progress pop-ups by
// talkback address. Plain logic; the panel view shows text() and opens,
// moves and closes the pop-ups this says.

#include <map>
#include <optional>
#include <string>

namespace tavrix {

class ZQStatusLines {
 public:
  // False (and nothing changes) for an empty application id.
  bool post(const std::string& applicationId, const std::string& name, const std::string& message);
  void activate(const std::string& applicationId);
  void stopped(const std::string& applicationId);
  // Forgets everything (impersonation).
  void clear();

  const std::string& text() const { return text_; }
  const std::optional<std::string>& active() const { return active_; }

  // What a progress report does to the pop-up of its address.
  enum class Progress { ignore, open, update, close };
  struct ProgressStep {
    Progress action = Progress::ignore;
    int percent = 0;
    std::string text{};  // of the report that opens the pop-up
  };
  ProgressStep progress(const std::string& address, const std::optional<std::string>& text,
                        const std::optional<int>& percent);
  std::size_t openProgress() const { return progress_.size(); }

 private:
  void recompute();

  std::map<std::string, std::map<std::string, std::string>> conversations_;
  std::optional<std::string> active_;
  std::string text_;
  std::map<std::string, int> progress_;
};

}  // namespace tavrix
