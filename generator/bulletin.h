// The bulletin file: the 21-line display file that the BBS shows to its callers.
#pragma once

void WriteBulletin();
void WriteGermanHeader();
void WriteEnglishHeader();
