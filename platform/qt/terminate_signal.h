// SIGTERM and SIGINT, delivered to the event loop (declared in platform/stop_request.h).
#pragma once

#include "platform/stop_request.h"
