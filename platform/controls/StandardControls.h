#pragma once

void RegisterStandardControls();
