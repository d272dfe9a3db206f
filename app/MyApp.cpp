#include "app/MyApp.h"

#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "window/Pictures.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/image.h>

bool MyApp::OnInit() {
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxICOHandler);
    buforEkranu.Create(kClientWidth, kClientHeight, -1);
    buforPlanszy.Create(240, 240, -1);
    ReplacePath(&katalogPlanszy, kDefaultBoardLook);
    ReplacePath(&plikSlownika, kDefaultDictionaryFile);
    ReplacePath(&plikTla, kDefaultBackground);
    BuildSquareFileNames();
    stMenu = new StMenu(L"Tobrel's Pelmora PL", wxPoint(kFrameX, kFrameY),
                        wxSize(kClientWidth, kClientHeight), wxSYSTEM_MENU);
    LoadDictionary();
    FillBitMasks();
    stMenu->Show(true);
    stMenu->Raise();
    return true;
}
