#pragma once
// Command codes carried by the main window's menu items, tool buttons and tree nodes.
namespace cmd {
enum Code {
    New = 1, Open = 2, Save = 3, SaveAs = 4, Print = 5, PrintPreview = 6, Exit = 7,
    BatchEdit = 9, FreqChannel = 10, MemoryChannel = 11, ChannelEdit = 12, FmInformation = 13,
    VoxFunction = 14, OptionalFunction = 15, RadioInformation = 16, KeyFunction = 17,
    ScanInformation = 19, ReadFromRadio = 20, WriteToRadio = 21, ModelInformation = 30,
    CommunicationPort = 31, LanguageSetup = 32, TreeView = 40, Toolbar = 41, StatusBar = 42,
    HelpTopics = 60, About = 61, ImportChannels = 70, ExportChannels = 71, CompareWithFile = 72, VerifyRadio = 22,
    Undo = 80, Redo = 81, WriteToSeveralRadios = 23, ReadFromSeveralRadios = 24, ProgrammingLog = 25,
};
}
