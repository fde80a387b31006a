#pragma once
// Several radios read at once into one folder: a read into an image of its own per
// port, as ReadIntoImage does it for one radio (with its backup). Once every radio has
// ended, each radio read in full is saved in the folder as SERIAL.dat, its serial number
// without the padding; a radio without one, or with one another radio of the same call
// has, as PORT.dat. A file is replaced only atomically, and only by a complete read.
// Each read goes into the programming log with the file it was saved as.
#include "link/parallelclone.h"
#include <memory>

class ReadIntoImage;

class ParallelRead : public ParallelClone
{
    Q_OBJECT
public:
    // The folder must exist.
    ParallelRead(const QStringList &ports, const QString &folder, QObject *parent = nullptr);
    ~ParallelRead() override;

    // Opens every port and starts every read, each image made on base; a port that
    // cannot be opened fails on its own.
    void start(const RadioImage &base);

    // The names the radios are saved under, from their serial numbers (empty for a
    // radio that has none or was not read) and the names of their ports. Characters a
    // file name cannot hold become '_'.
    static QStringList fileNames(const QStringList &serialNumbers, const QStringList &portNames);

private:
    void stop(int index) override;
    void allEnded() override;

    QString m_folder;
    std::vector<std::unique_ptr<ReadIntoImage>> m_reads;
    std::vector<TransferEnd> m_ends;
};
