#pragma once
#include <cstdint>
// The strategy map's main UI as the shell uses it.

class LogNoticePanel;
struct MapNotice;
class bushou;
class castle;
class gaikou_relation;
class MessageLogWidget;

class CMainUI {
 public:
  static CMainUI* GetInstance();
  static void Build(CMainUI* ui);
  // Closes the twelve mini ring menus.
  static void CloseRingMenus(CMainUI* ui);
  // Closes the main UI's menus.
  static void CloseMenus(CMainUI* ui);
  // Shows (visible 1) or hides the HUD parts of the mask: bits 1-10 select
  // parts 0-9, bit 0 selects nothing.
  static void SetPartsVisible(int32_t visible, uint32_t mask);
  // Its log notice panel and its message-log widget; null when it has none
  // (or ui is null).
  static LogNoticePanel* GetLogNoticePanel(CMainUI* ui);
  static MessageLogWidget* GetMessageLogWidget(CMainUI* ui);
  // Takes a clan relation off the diplomacy display when it is reset.
  static void DropRelation(CMainUI* ui, const gaikou_relation* relation);
  // The message queue takes a map message of the kind naming the officer
  // at the castle.
  static void PostMapMessage(CMainUI* ui, int32_t kind, bushou* officer, castle* place);
  // The message queue takes a map message record about a district.
  static void PostNotice(CMainUI* ui, const MapNotice& notice);
};

// The main UI's mode manager: the mode the map screens are in.
class ModeManager {
 public:
  // The manager; null while the main UI has none.
  static ModeManager* GetInstance();
  // The id of the current mode record; 0 when there is none.
  int32_t GetCurrentModeId() const;
};

struct ObjectRef;
// The command layer's selection record; null while the layer does not
// exist.
ObjectRef* CommandSelectionRef();
