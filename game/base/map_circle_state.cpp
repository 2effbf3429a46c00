#include "game/base/map_circle_state.h"

MapCircleState& MapCircleState::GetInstance() {
  static MapCircleState state{0.0f, 0.0f, 0.0f};
  return state;
}
