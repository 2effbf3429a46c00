#pragma once
// The display settings: one process-wide record of the window, render and
// interface sizes, made on first use, and the rules that derive them.

#include <cstdint>

namespace gfx {
struct Monitor;
}

struct DisplaySettings {
  int32_t windowWidth = 0;   // client size of the main window
  int32_t windowHeight = 0;
  int32_t renderWidth = 0;   // frame buffer and back buffer
  int32_t renderHeight = 0;
  int32_t fullScreen = 0;    // the display fills a monitor
  int32_t flipSwap = 0;      // setting "SWAPEFFECT"
  int32_t discardSwap = 0;
  int32_t immediateInterval = 0;  // setting "INTERVALIMMEDIATE"
  int32_t frameFormat = 87;  // B8G8R8A8_UNORM
  int32_t largeInterface = 1;
  float referenceWidth = 1920.0f;
  int32_t reservedOne = 1;
  int32_t reservedZero = 0;
  // Copied from the options at start-up.
  int32_t uiTextureSize = 0;
  int32_t windowedFlag = 0;
  int32_t borderlessFlag = 0;
  int32_t captureFlag = 0;
  int32_t uiScaleFlag = 0;
  // The configured size (the options' WIDTH and HEIGHT).
  int32_t configWidth = 0;
  int32_t configHeight = 0;
};

DisplaySettings& GetDisplaySettings();

// False below 1280 x 720; true without the monitor check; otherwise true
// when the size fits the monitor (the given one, or the primary monitor of
// the display system's window).
bool IsDisplaySizeUsable(int32_t width, int32_t height, bool checkMonitor, gfx::Monitor* monitor);
// The four sizes from a requested size: the render size is the 16:9 box of
// the request; the window size is the request, or in full screen the box
// stretched to the monitor's aspect ratio.
void ComputeDisplaySizes(DisplaySettings& settings, int32_t width, int32_t height);
// Render width above 1920: large interface and interface size 48; else 32.
// Returns the interface size.
int32_t SelectUiScale(DisplaySettings& settings);
// The texture format's name ("" for other codes).
const char* GetFormatName(uint32_t format);
// True when the frame format can be used by the display system's device;
// a failure is reported as a graphics error.
bool CheckFrameBufferFormat();
