// The share sheet, as the desktop offers it: a panel over the screen that shows what would be
// shared (the subject, the items' text and a picture) and can copy it to the clipboard (the
// picture when there is one, else the text).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace ui {

// Ways of sharing a sheet can be told to leave out.
namespace ActivityType {
inline constexpr const char* Print = "print";
inline constexpr const char* AssignToContact = "assignToContact";
inline constexpr const char* SaveToCameraRoll = "saveToCameraRoll";
inline constexpr const char* AddToReadingList = "addToReadingList";
inline constexpr const char* PostToFlickr = "postToFlickr";
inline constexpr const char* PostToVimeo = "postToVimeo";
inline constexpr const char* AirDrop = "airDrop";
inline constexpr const char* CopyToPasteboard = "copyToPasteboard";
}  // namespace ActivityType

class ShareSheet : public ViewController {
 public:
  static constexpr float kPanelMargin = 10;
  static constexpr float kButtonHeight = 44;

  // Text items (addresses are text too).
  void initWithActivityItems(std::vector<std::string> items);
  const std::vector<std::string>& activityItems() const { return mItems; }
  // A picture item beside the text ones.
  void setImage(const gfx::Image& image) { mImage = image; }
  const gfx::Image& image() const { return mImage; }
  const std::string& subject() const { return mSubject; }
  void setSubject(std::string subject) { mSubject = std::move(subject); }
  const std::vector<std::string>& excludedActivityTypes() const { return mExcluded; }
  void setExcludedActivityTypes(std::vector<std::string> types) { mExcluded = std::move(types); }
  bool isExcluded(const std::string& type) const;

  // The items as one text: each on its own line.
  std::string sharedText() const;

  // Told when the sheet has gone: the activity chosen (empty when cancelled) and whether it ran.
  std::function<void(const std::string& activityType, bool completed)> completionHandler;

  void loadView() override;
  // The buttons' actions.
  void copyToPasteboard();
  void cancel();

  Button* copyButton() const { return mCopyButton.get(); }
  Button* cancelButton() const { return mCancelButton.get(); }
  Label* textLabel() const { return mTextLabel.get(); }

 private:
  void finish(const std::string& activity, bool completed);

  std::vector<std::string> mItems;
  gfx::Image mImage;
  std::string mSubject;
  std::vector<std::string> mExcluded;
  std::shared_ptr<Label> mSubjectLabel;
  std::shared_ptr<Label> mTextLabel;
  std::shared_ptr<Button> mCopyButton;
  std::shared_ptr<Button> mCancelButton;
  bool mFinished = false;
};

}  // namespace ui
