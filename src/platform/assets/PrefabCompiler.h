#pragma once
// Reads the JSON form of a prefab or scene into a Prefab, checking every name, type, field and
// reference; all problems are collected, each with its JSON path.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/assets/LoadErrors.h"
#include "platform/assets/Prefab.h"

std::shared_ptr<Prefab> CompilePrefab(const nlohmann::json& document, const std::string& file, LoadErrors& errors);
// Data asset: {"type": "<registered type>", fields...}.
std::shared_ptr<Asset> CompileDataAsset(const nlohmann::json& document, const std::string& file, LoadErrors& errors);
