// The setlist's save popup: the current tempo, time signature and subdivision under a name the
// user types; Save appends them to the setlist and writes its file.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Common/BaseActionView.h"
#include "Common/UICustomTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class SaveView;

class SaveViewDelegate {
 public:
  virtual ~SaveViewDelegate() = default;
  // Always false: saving changes no setting.
  virtual void saveView(SaveView& view, bool didChangedValue) = 0;
};

class SaveView : public BaseActionView {
 public:
  static constexpr int kSaveTag = 1;
  static constexpr int kCancelTag = 2;
  // Typing stops once the name is this long; shorter replacements and deletions still go in.
  static constexpr std::size_t kMaxNameLength = 31;

  void initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint) override;
  void initSubviewsOfBorderView() override;
  void setDelegate(std::weak_ptr<SaveViewDelegate> delegate) { mDelegate = std::move(delegate); }

  void onClick(ui::Control& button);
  // The name field's clear button.
  void refresh();
  void saveToFile();
  // The name rules: printable ASCII, as the phone's ASCII keyboard types, and the length rule.
  static bool acceptsNameChange(const std::string& current, const std::string& proposed);
  void textFieldDidEndEditing();
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  UICustomTextField& textField() const { return *mTextField; }
  ui::Button& button(int tag) const { return *mButtons[static_cast<std::size_t>(tag - 1)]; }
  ui::Button& clearButton() const { return *mClearButton; }
  ui::Label& bpmDisplay() const { return *mBPMDisplay; }
  ui::Label& meterDisplay() const { return *mMeterDisplay; }
  ui::Label& subdivisionDisplay() const { return *mSubdivisionDisplay; }

 private:
  std::string defaultName() const;
  std::shared_ptr<ui::Label> addLabel(const std::string& text, bool title, float x, float y, const char* font = nullptr,
                                      float size = 13);
  void report(bool changed);

  std::shared_ptr<ui::Label> mNameLabel;
  std::shared_ptr<ui::ImageView> mTextBackground;
  std::shared_ptr<UICustomTextField> mTextField;
  std::shared_ptr<ui::Button> mClearButton;
  std::shared_ptr<ui::Label> mTitleBPM, mBPMDisplay;
  std::shared_ptr<ui::Label> mTitleMeter, mMeterDisplay;
  std::shared_ptr<ui::Label> mTitleSubdivision, mSubdivisionDisplay;
  std::array<std::shared_ptr<ui::Button>, 2> mButtons;
  std::weak_ptr<SaveViewDelegate> mDelegate;
};
