#pragma once
// The modal window of the widget toolkit as the shell's windows use it: a
// window that runs its own frame loop until it ends itself. Until the
// toolkit draws and reads input, a run only calls the window's update once
// per frame.

#include <cstdint>

#include "game/ui/widget.h"

class modalwnd : public widget {
 public:
  explicit modalwnd(int32_t type) : widget(type) {}
  ~modalwnd() override = default;

  // Runs the window's frames until EndModal; answers the value given to
  // EndModal.
  int32_t RunModal();
  // Ends the modal loop after the current frame.
  void EndModal(int32_t answer);
  bool IsModalEnded() const { return ended_ != 0; }
  // One frame of the window.
  virtual void Update() {}
  // The toolkit's common post-update of the window.
  void PostUpdate();

 private:
  int32_t ended_ = 0;
  int32_t answer_ = 0;
};
