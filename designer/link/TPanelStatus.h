#pragma once

// The panel's status report, the reply to command 5. The download decides
// from it whether the system program, picture library and texts are renewed.
struct TPanelStatus
{
    bool received = false;
    int systemVersion = 0;  // reply byte 6
    int pictureVersion = 0; // reply byte 7
    int languageCode = 0;   // reply byte 8, the language of the panel's built-in texts
    int identifier = 0;     // reply byte 40, the PLC code its system program was made for
};
