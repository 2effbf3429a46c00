#pragma once
// The strategic AI's services that the world's refresh and the start of a
// campaign call (the AI scheduler and its corps evaluation).

#include <cstdint>

class gundan;

void EvaluateCorps(gundan* corps, int32_t mode);
// The AI scheduler's planning step before play starts.
void RunAiPreStartPlanning(gundan* corps);
