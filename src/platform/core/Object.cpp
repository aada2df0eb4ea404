/*
 * Numbers objects from 1 upward and nulls their life token on destruction.
 */
#include "platform/core/Object.h"

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<LifeToken>(LifeToken{this})), _instanceId(g_nextInstanceId++) {}

Object::~Object() { MarkDestroyed(); }
