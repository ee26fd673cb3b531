#pragma once

// Resource numbers shared by the resource script and the program.

#define IDI_PROGRAM 1

#define IDP_BACKGROUND 101
#define IDP_BUTTON_HELP 102
#define IDP_BUTTON_OPTIONS 103
#define IDP_BUTTON_DEFAULTS 104
#define IDP_BUTTON_GENERATE 105
#define IDP_BUTTON_CLOSE 106
#define IDP_ARROW_UP 107
#define IDP_ARROW_DOWN 108
// The German button pictures, in the order of the English ones.
#define IDP_BUTTON_HELP_DE 112
#define IDP_BUTTON_OPTIONS_DE 113
#define IDP_BUTTON_DEFAULTS_DE 114
#define IDP_BUTTON_GENERATE_DE 115
#define IDP_BUTTON_CLOSE_DE 116

#define IDD_OPTIONS 200
#define IDC_FILENAME_LABEL 201
#define IDC_FILENAME 202
#define IDC_TITLE_LABEL 203
#define IDC_TITLE 204
#define IDC_LOCATION_LABEL 205
#define IDC_DRIVE 206
#define IDC_DIRECTORY 207
#define IDC_GERMAN_RADIO 208
#define IDC_GAME_FOLDER 209
#define IDC_SEED_LABEL 210
#define IDC_SEED 211
#define IDC_FILENAME_LINE 212
#define IDC_LANGUAGE_LABEL 213
#define IDC_LANGUAGE 214
