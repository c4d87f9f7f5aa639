#pragma once

// Station files: opening, recognising, downloading and routing to the table editor.
class AppFiles {
public:
};
