#pragma once
// The AI's side of the links the lower layers reach it through: the
// script-parameter evaluator, the world's AI link and the object-reference
// kind 12 (retainer proposal).

// Hands the AI's links down (start-up, once).
void InstallAiLinks();
