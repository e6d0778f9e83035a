#pragma once

// The upload and overwrite dialogs' demonstration pages (see the .cpp) and
// what their GTK tests share with them: the prepared files the stand-in file
// selector gives, and clicks on the dialog's controls through the display
// server.

#include <cstdint>
#include <string>
#include <vector>

namespace Gtk {
class Label;
}  // namespace Gtk

namespace tavrix::demo {

// The maximum upload size the demo service answers.
inline constexpr std::int64_t kDemoUploadMaximum = 64 * 1024;

// "Window sticker.pdf" (new), "Flyer A5.pdf" (in "Shop" already), "Banner
// 3m.pdf" (above the maximum) and "Price list.pdf" (removed after it was
// chosen), in the order the selector gives them.
const std::vector<std::string>& demoUploadPaths();
// From now on the desktop's file selector answers with those files.
void standInFileSelector();
// The selector stays open (answers nothing) until released, as while a
// user chooses; release gives the files, false when it was not open.
void holdFileSelector();
bool releaseFileSelector();

// The overwrite page's answers, as their texts ("none" for no answer).
std::vector<std::string>& demoOverwriteAnswers();

// The shown label of exactly the text, else of the text in another case
// (buttons show theirs in capitals).
Gtk::Label* shownLabel(const std::string& text);
// A click in the form row of the label, dataX into its data column; a click
// on a label.
bool clickInRowOf(const std::string& labelText, int dataX);
bool clickLabel(const std::string& text);
// A click on the skip-existing box and on Browse (English or Dutch); false
// when it is not shown.
bool clickSkipExisting();
bool clickBrowse();

}  // namespace tavrix::demo
