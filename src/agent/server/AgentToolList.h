#pragma once

#include "platform/JsonCodec.h"

namespace vimek {

// The 21 browser tools that outside agents see in "tools/list": name, a description written
// for a language model, and the JSON Schema of the arguments the executor reads. Built once;
// the same list for the life of the process (the server announces no list changes).
const json::Json& agentToolList();

} // namespace vimek
