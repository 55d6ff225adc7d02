// Everything the platform layer offers, as one header, like the device's own.
#pragma once

#include "platform/CommCtrl.h"
#include "platform/MmSystem.h"
#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "platform/WinGdi.h"
#include "platform/WinTypes.h"
#include "platform/WinUser.h"
#include "platform/crt/WideRuntime.h"
