// The row of every settings page: white text, italic detail, and background pictures from the
// shared cell pictures by the row's place in its group.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/UI/TableViewCell.h"

class UITableViewCellCustom : public ui::TableViewCell {
 public:
  void initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) override;
  // The background picture of the position (see SettingsCellPosition.h); with selection the next
  // slot's picture shows while selected and the selection style is gray, without it there is no
  // selected picture and no selection style.
  void setPosition(std::int32_t position, bool andEnableSelection);
  // The check mark as the accessory view, or no accessory view.
  void setCheckmark(bool checked);
  std::int32_t position() const { return mPosition; }

 private:
  std::int32_t mPosition = -1;
};
