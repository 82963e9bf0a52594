#pragma once
// The plugin's two message boxes; neither has an owner window.

// Caption "ZEDO Remote".
void ShowPlainBox(const char* text);
// Caption "ZEDO Remote Error"; the text is followed by a rule and "IR Remote Inactive".
void ShowErrorBox(const char* text);
