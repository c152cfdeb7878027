<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Starting application...</source>
        <translation>Anwendung wird gestartet...</translation>
    </message>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Check for updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <location filename="../app/ProgramStart.cpp"/>
        <source>Loading user interface...</source>
        <translation>Benutzeroberfläche wird geladen...</translation>
    </message>
</context>
</TS>
