// A view that draws one nine-patch picture over its bounds and hands out its content insets.
#pragma once

#include <optional>
#include <string>

#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/View.h"

class NinePatchImageView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void setImageName(const std::string& name);
  const std::string& imageName() const { return mImageName; }
  // Empty until a name whose picture exists has been set.
  const std::optional<NinePatchSizes>& getCapSizes() const { return mCapSizes; }
  const std::optional<NinePatchSizes>& getContentSizes() const { return mContentSizes; }

  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 private:
  std::string mImageName;
  std::optional<NinePatchSizes> mCapSizes;
  std::optional<NinePatchSizes> mContentSizes;
  gfx::Size mLaidOutSize;
};
