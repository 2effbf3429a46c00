#pragma once
// The strategy rules' start-up step (their function-local static).

void StrategyRulesStartUp();
