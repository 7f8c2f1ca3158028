#pragma once
// The main application's colour settings, as the terminal ships them: a dark list background with
// light figures. The views read them by name from the shared settings (`CSyncInfo`); the money
// bar's grey captions are made for this dark background. The text colour stays the default black:
// the returns view writes its name with it over a band it does not fill.

// Sets the scheme's colours in the shared settings; call before the views are created.
void UseTerminalColours();
