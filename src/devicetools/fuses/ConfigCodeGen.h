#pragma once
// Configuration code for the loaded device: written from the chosen settings in one of five
// syntaxes, framed by a header and footer comment, and read back from a page's text, marking
// in the fuse database each setting the block names.
#include "fuses/FuseConfigBlock.h"
#include "fuses/FuseDatabase.h"

#include <QString>
#include <QStringList>
#include <QVector>

class ConfigCodeGen {
public:
    // The header and footer template: "WexTools/FCHdrFtr.txt" in the working folder, else
    // beside the program, else the built-in lines.
    explicit ConfigCodeGen(FuseDatabase &database);
    ConfigCodeGen(FuseDatabase &database, const QStringList &fixedCode);

    bool UseRegFormat = false;   // register-value assembler form ("Format 2")
    bool ASMCodingOn = false;    // generate assembler code
    bool AddTabPrefix = false;   // code lines start with a tab
    QStringList FixedCode;       // name=value template lines
    QStringList ConfigCode;      // the generated code; while parsing, the lines of the source's block
    bool SrcASMCodingOn = false; // the last parsed source holds an assembler block
    bool SrcRegFormatOn = false; // ... in the register-value form

    static QStringList LoadFixedCode();
    static QStringList BuiltInFixedCode();
    // A template value by name, without regard to case; empty when the template lacks it.
    QString TemplateValue(const QString &name) const;
    // The template's start, end and separator texts, as a page's block is found by them.
    ConfigMarkers Markers() const;

    // `chosen` holds, per fuse, the chosen setting's offset from the fuse's first setting; a
    // missing or out-of-range offset takes the fuse's default.
    QStringList GenerateCode(const QVector<int> &chosen);
    // True when a configuration block was found and read; marks IsSet of the settings it names.
    // Only the configuration between the block's start and end comments is read: the program
    // around the block (its own inline assembler, labels, comments) and the user's own lines
    // inside it never change what is read.
    bool DecomposeCode(const QString &source);
    bool SyntaxDiffers() const;

    int DevSeries() const;
    bool is14BitCore() const;

private:
    FuseDatabase &db;

    struct RegisterFuses {
        int reg;     // index in AConfigs
        int first;   // first fuse index
        int count;
    };
    // The registers that own fuses, with their fuses; registers without fuses are skipped.
    QList<RegisterFuses> registersWithFuses() const;

    QString HTabVal() const { return AddTabPrefix ? QStringLiteral("\t") : QString(); }
    const FuseValue &chosenSetting(const QVector<int> &chosen, int fuse) const;
    QString item(const QVector<int> &chosen, int fuse, bool oscSwap) const;

    void generateBody(const QVector<int> &chosen);
    void GenerateASM_RegFormat(const QVector<int> &chosen);
    void GenerateASM_PIC18Fmt(const QVector<int> &chosen);
    void GenerateQMX_SubPIC18(const QVector<int> &chosen);
    void GenerateQMX_PIC18(const QVector<int> &chosen);
    void GenerateQMX_PIC24_PIC33(const QVector<int> &chosen);

    int findLine(const QString &text, int from = 0) const;
    bool SetDefaultFuse(const QString &fuseName, const QString &value);
    bool markItem(const QString &item);  // an upper-case "FUSE_VALUE" item
    bool DecomposeASM_RegFormat(int asmLine, int endAsmLine);
    bool DecomposeASM_PIC18fmt(int asmLine, int endAsmLine);
    bool DecomposeQMX_PIC18(int startLine);
    bool DecomposeQMX_SubPIC18();
    bool DecomposeQMX_PIC24_33();
};
