-- Schema VESKA_COOP: the cooperative's members' rural properties.

CREATE TABLE VESKA_COOP.PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL NUMBER(10) NOT NULL PRIMARY KEY,
    INSCRICAO_PRODUTOR   VARCHAR2(20),
    ENDERECO             VARCHAR2(60),
    CIDADE               VARCHAR2(40),
    CEP                  VARCHAR2(9),
    UF                   VARCHAR2(2)
);
