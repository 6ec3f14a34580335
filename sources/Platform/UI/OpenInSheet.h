// The open-in menu for a file, as the desktop offers it: a panel naming the file with "Open" (the
// desktop's default program for it, through xdg-open) and "Cancel". A type no program here takes
// (another phone application's private type) cannot be shown: present answers false.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace ui {

class OpenInSheet : public ViewController {
 public:
  // The type identifiers a desktop program can take.
  static bool canOpenType(const std::string& typeIdentifier);

  std::string path;
  std::string typeIdentifier;  // "public.image", "public.jpeg", ...
  // Opens the file with the desktop's program for it (xdg-open); false when none starts.
  std::function<bool(const std::string& path)> openFile;

  // Told as the menu goes: will present, will begin sending (Open), did end sending, dismissed.
  std::function<void()> willPresentOpenInMenu;
  std::function<void()> didDismissOpenInMenu;
  std::function<void()> willBeginSendingToApplication;
  std::function<void()> didEndSendingToApplication;

  // Shows the menu over `presenter`; false (nothing shown) when no program takes the type.
  bool presentOpenInMenu(ViewController& presenter, bool animated);

  void loadView() override;
  void open();
  void cancel();
  Button* openButton() const { return mOpen.get(); }
  Button* cancelButton() const { return mCancel.get(); }

 private:
  std::shared_ptr<Button> mOpen, mCancel;
  bool mDone = false;
};

}  // namespace ui
