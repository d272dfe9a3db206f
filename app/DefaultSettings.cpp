/*
 * Fills a settings record with the values the program starts from. The record is first cleared to
 * zero. That clearing makes every seat kind 0 (a person) and fills each text field past its text
 * with 0 bytes. The three paths, four seat names, seat counts, colours and confirmation byte are
 * then written over it.
 */
#include "app/DefaultSettings.h"

#include "dictionary/Dawg.h"

#include <cstring>

const char kDefaultBoardLook[] = "Program Files\\Tobrel's Pelmora Rideva PL\\graf/plansza/rozm";
const char kDefaultBackground[] = "Program Files\\Tobrel's Pelmora Rideva PL\\graf/tlo/tlo2.JPG";

const unsigned char kDefaultTextColour[3] = {255, 255, 0};
const unsigned char kDefaultActiveColour[3] = {0, 224, 5};

const char kDefaultSeatName[] = "Bezimienny";

void DefaultSettings(Konfiguracja* record) {
    std::memset(record, 0, sizeof *record);
    PutField(record->plikTla, kDefaultBackground);
    PutField(record->plikSlownika, kDefaultDictionaryFile);
    PutField(record->katalogPlanszy, kDefaultBoardLook);
    // PutNameField cuts a name to 99 bytes, so a seat name always ends in a 0 byte inside its
    // field.
    for (char* name : record->imie)
        PutNameField(name, kDefaultSeatName);
    // Every seat a person (kind 0, left by the clearing above): four people, four players.
    record->liczbaLudzi = kSeats;
    record->liczbaGraczy = kSeats;
    std::memcpy(record->kolorTekstu, kDefaultTextColour, 3);
    std::memcpy(record->kolorAktywnego, kDefaultActiveColour, 3);
    record->potwierdzanie = 0;
}
