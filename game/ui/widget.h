#pragma once
// The widget toolkit's base object and window lists, as the application
// shell uses them: the screen root, the front and modal windows, the widget
// timers and the list start-up.

#include <cstdint>

class widget {
 public:
  static constexpr uint32_t kClosing = 0x4;
  static constexpr uint32_t kHidden = 0x8;

  explicit widget(int32_t type) : type_(type) {}
  virtual ~widget() = default;
  // True when the widget is of that type id.
  virtual bool IsA(int32_t type) const { return type == type_; }
  // Starts closing the widget.
  virtual void Close() { flags_ |= kClosing; }
  int32_t GetType() const { return type_; }
  uint32_t Flags() const { return flags_; }
  void SetHidden(bool hidden) { flags_ = hidden ? (flags_ | kHidden) : (flags_ & ~kHidden); }

 protected:
  int32_t type_;
  uint32_t flags_ = 0;
};

// The screen root (the top widget under which the current phase builds its
// screen), null when none.
widget* GetScreenRoot();
// Makes the widget the screen root.
widget* SetScreenRootWidget(widget* root);
// The topmost visible window: the top front window unless hidden, else the
// top modal window unless hidden, else the screen root.
widget* GetActiveTopWindow();
// The toolkit's active widget: the focused widget, else the root window;
// null when neither exists.
widget* GetActiveWidget();
widget* GetTopModalWindow();
bool IsModalWindowOpen();
// A modal window's loop registers itself while it runs.
void PushModalWindow(widget* window);
void RemoveModalWindow(widget* window);

// Calls the due timers of every widget.
void RunWidgetTimers();
// Creates the window lists, clears the key table and sets the layout size.
void InitWindowLists();
void InitFocusList();

void UpdateWidget(widget* w);
void PostUpdateWidget(widget* w);
void DrawWidget(widget* w);
