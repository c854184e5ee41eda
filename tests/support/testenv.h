#pragma once
// A temporary program folder with a fresh data file and the required files,
// a fresh data environment on it, and scripted message boxes and dialogs.

#include "datafolder.h"
#include "platform/backend.h"

#include <memory>

// Message boxes and dialogs answered by script, for the whole of a test.
struct ScriptedUi {
    std::unique_ptr<ScriptedBackend> ui = std::make_unique<ScriptedBackend>();
};

class ProgramFolderTest : public DataFolderTest, public ScriptedUi {};
