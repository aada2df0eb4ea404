#pragma once
// Registers the enemy types that data files name.
void RegisterEnemyTypes();
