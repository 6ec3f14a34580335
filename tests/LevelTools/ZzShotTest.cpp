/*
 * Walks the spirit level through two skins and several orientations and saves a screenshot at each
 * stop; the pictures are its only result, as nothing is compared.
 */
#include "LevelTestSupport.h"
#include "App/SettingsKeys.h"
namespace {
class Shot : public leveltest::LevelScreenTest {};
TEST_F(Shot, Take) {
  boot();
  gGlobalInfo.set(kSettingSpiritLevelSkin, core::Value(0));
  gGlobalInfo.set(kGeneralShowHelp, core::Value(true));
  chooseSpiritLevel();
  run("tilt 6 0\nwait 6\nscreenshot /tmp/level_hex.png");
  run("orientation 3\nwait 4\nscreenshot /tmp/level_stand.png");
  gGlobalInfo.set(kSettingSpiritLevelSkin, core::Value(1));
  gGlobalInfo.set(kSettingSpiritLevelUnit, core::Value(2));
  core::NotificationCenter::defaultCenter().post("kNotifyHideHelp");
  core::NotificationCenter::defaultCenter().post("kNotifyCloseUnitPicker");
  run("orientation 5\ntilt -3 0\nwait 6\nscreenshot /tmp/level_galaxy.png");
  // The first picture is taken 0.2 s after the orientation changes, the second once the turn and
  // the new tilt have had time to settle.
  run("orientation 4\nwait 0.2\nscreenshot /tmp/level_turning.png\nwait 1\ntilt 2 0\nwait 4\nscreenshot /tmp/level_side4.png");
}
}
