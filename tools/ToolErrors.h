// What the model tool refuses: input that a ".gms" file cannot hold, and files it cannot write.
#pragma once

#include "platform/Exceptions.h"

// The message says what is wrong; Where names the file, and the line when there is one ("a.obj:12").
class EModelRefused : public Exception { using Exception::Exception; };
