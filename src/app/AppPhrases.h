#pragma once

// Phrases of the user interface in the chosen language.
class AppPhrases {
public:
};
