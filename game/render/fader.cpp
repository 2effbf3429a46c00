#include "game/render/fader.h"

#include "platform/core/not_built_yet.h"

int32_t Fader::Register() {
  NOT_BUILT_YET("render/Fader::Register");
  return 0;
}
void Fader::Update(float) { NOT_BUILT_YET("render/Fader::Update"); }
void Fader::Draw() { NOT_BUILT_YET("render/Fader::Draw"); }

Fader& GetAppFader() {
  static Fader fader;
  return fader;
}
