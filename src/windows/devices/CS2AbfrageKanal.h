#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <array>
#include <memory>

// One measurement channel of a device on the bus (track current, voltage, temperature ...),
// decoded from the description the device sends for it. It holds the scale, the colours and the
// texts of the channel's gauge and the latest raw reading, and draws the gauge.
class CS2AbfrageKanal {
public:
    static constexpr int kGaugeWidth = 274;
    static constexpr int kGaugeHeight = 20;
    // The bar of the gauge: 160 pixels from x = 60.
    static constexpr int kBarLeft = 60;
    static constexpr int kBarWidth = 160;

    virtual ~CS2AbfrageKanal() = default;

    qint64 dChannel = 0;
    qint64 dPotenz = 0;
    std::array<qint64, 4> dColor{};
    qint64 dNullPunkt = 0;
    std::array<qint64, 4> dEndeBereich{};
    QString dBezeichnung;
    QString dBezStart;
    QString dBezEnde;
    QString dEinheit;
    qint64 Messwert = 0;
    QByteArray KonfigurationsString;
    QImage GrafischeDarstellung;
    std::array<QColor, 4> dFarbeBereich{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};
    std::array<qint64, 4> dWidthBereich{};
    QString dBezTranslated;

    // Any byte string is taken; bytes a short description lacks read as 0.
    virtual void ParseKonfigurationsString(const QByteArray& description);
    virtual void SetMesswert(qint64 value);
    virtual void CreatePicture(bool selected, const QColor& background);
    // The channel key in the current language; other names come back as they are.
    virtual QString TranslateBezeichnung(const QString& name) const;

    // --- the arithmetic of the gauge, apart from any drawing ------------------------------------
    static QColor DecodeColor(qint64 colourByte);
    // Pixel widths of the four ranges on the 160-pixel bar; they always add up to 160.
    static std::array<qint64, 4> RangeWidths(qint64 nullPunkt, const std::array<qint64, 4>& ende);
    // Where the reading stands on the bar, 0 at the zero point; not limited to the bar.
    static qint64 ValuePosition(qint64 messwert, qint64 nullPunkt, qint64 endeBereich);
    // The shown value. The raw reading enters as it is (not its distance from the zero point);
    // an empty range shows the start value.
    static double ShownValue(double start, double end, qint64 messwert, qint64 nullPunkt, qint64 endeBereich);
    static qint64 Decimals(const QString& bezEnde, qint64 potenz, const QString& bezeichnung);
    // "#", or "#." followed by that many "0".
    static QString NumberPattern(qint64 decimals);
    // The value rounded to `decimals` places: no leading zero before the point ("#"), every
    // decimal shown ("0"); a whole number without decimals shows at least one digit.
    static QString FormatValue(double value, qint64 decimals);
    // The number at the start of a text, "." as decimal point; 0 when there is none.
    static double LeadingNumber(const QString& text);

    // Number, blank, unit, as the gauge shows it.
    QString ValueText() const;
};

using CS2AbfrageKanalPtr = std::shared_ptr<CS2AbfrageKanal>;
Q_DECLARE_METATYPE(CS2AbfrageKanalPtr)
