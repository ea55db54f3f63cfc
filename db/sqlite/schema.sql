-- Parameter tables of the suite, on SQLite. Date-times are stored as "yyyy-mm-dd hh:nn:ss" text,
-- which holds year 1 as well as any other.
CREATE TABLE DSER (
    dserEst     SMALLINT      NOT NULL,
    dserpar     CHAR(15)      NOT NULL,
    dsernome    CHAR(60)      NOT NULL DEFAULT '',
    dserserial  NUMERIC(14,0) NOT NULL DEFAULT 0,
    dserpar1    NUMERIC(10,0) NOT NULL DEFAULT 0,
    dserpar2    NUMERIC(10,0) NOT NULL DEFAULT 0,
    dserpar3    NUMERIC(14,2) NOT NULL DEFAULT 0,
    dserpar4    CHAR(20)      NOT NULL DEFAULT '',
    dserHis     VARCHAR(60)   NOT NULL DEFAULT '',
    dserdtalt   TIMESTAMP     NOT NULL DEFAULT '0001-01-01 00:00:00',
    dserusr     SMALLINT      NOT NULL DEFAULT 0,
    PRIMARY KEY (dserEst, dserpar)
);

CREATE TABLE GOBJ (
    gobjCod     CHAR(15)      NOT NULL PRIMARY KEY,
    gobjmodo    SMALLINT      NOT NULL DEFAULT 0,
    gobjobs     VARCHAR(60)   NOT NULL DEFAULT '',
    gobjVr1     INTEGER       NOT NULL DEFAULT 0,
    gobjobs2    VARCHAR(80)   NOT NULL DEFAULT '',
    gobjHis2    VARCHAR(40)   NOT NULL DEFAULT '',
    gobjHis1    VARCHAR(40)   NOT NULL DEFAULT '',
    gobjVr2     SMALLINT      NOT NULL DEFAULT 0,
    gobjpar1    INTEGER       NOT NULL DEFAULT 0,
    gobjModulo  CHAR(10)      NOT NULL DEFAULT '',
    gobjdtalt   TIMESTAMP     NOT NULL DEFAULT '0001-01-01 00:00:00',
    gobjusr     SMALLINT      NOT NULL DEFAULT 0,
    gobjRPL     SMALLINT      NOT NULL DEFAULT 0,
    gobjpar2    INTEGER       NOT NULL DEFAULT 0,
    gobjpar3    INTEGER       NOT NULL DEFAULT 0,
    gobjpar4    VARCHAR(60)   NOT NULL DEFAULT '',
    gobjpar5    VARCHAR(60)   NOT NULL DEFAULT '',
    gobjKeyKqel VARCHAR(32)   NOT NULL DEFAULT '',
    gobjPar60   INTEGER       NOT NULL DEFAULT 0,
    gobjPar61   INTEGER       NOT NULL DEFAULT 0,
    gobjPar62   INTEGER       NOT NULL DEFAULT 0,
    gobjPar63   INTEGER       NOT NULL DEFAULT 0
);

CREATE TABLE FMSG (
    fmDestcod   SMALLINT      NOT NULL,
    fmcod       INTEGER       NOT NULL,
    fmdesc      CHAR(80)      NOT NULL DEFAULT '',
    fmvalor     NUMERIC(12,0) NOT NULL DEFAULT 0,
    fmhis       VARCHAR(60)   NOT NULL DEFAULT '',
    fmpar1      INTEGER       NOT NULL DEFAULT 0,
    fmNFitens   SMALLINT      NOT NULL DEFAULT 0,
    fmpar10     SMALLINT      NOT NULL DEFAULT 0,
    fmpar11     SMALLINT      NOT NULL DEFAULT 0,
    fmpar12     SMALLINT      NOT NULL DEFAULT 0,
    fmpar13     INTEGER       NOT NULL DEFAULT 0,
    fmpar14     NUMERIC(14,2) NOT NULL DEFAULT 0,
    fmpar15     DATE          NOT NULL DEFAULT '0001-01-01',
    fmpar16     VARCHAR(40)   NOT NULL DEFAULT '',
    fmRPL       SMALLINT      NOT NULL DEFAULT 0,
    fmdtalt     TIMESTAMP     NOT NULL DEFAULT '0001-01-01 00:00:00',
    fmusr       SMALLINT      NOT NULL DEFAULT 0,
    PRIMARY KEY (fmDestcod, fmcod)
);

-- Each registration of a program with the database.
CREATE TABLE GXSESSAO (
    sesId       INTEGER       PRIMARY KEY AUTOINCREMENT,
    sesToken    VARCHAR(64)   NOT NULL,
    sesData     TIMESTAMP     NOT NULL DEFAULT (datetime('now', 'localtime'))
);

-- The registration procedure: SQLite has none, so a view takes the call as an INSERT.
CREATE VIEW GRAVASESSAO AS SELECT sesToken AS token FROM GXSESSAO;
CREATE TRIGGER GRAVASESSAO_CALL INSTEAD OF INSERT ON GRAVASESSAO
BEGIN
    INSERT INTO GXSESSAO (sesToken) VALUES (NEW.token);
END;
